#include "app/embedded/EmbeddedServer.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <system_error>

#include "engine/services/Log.h"

namespace starlume::embedded {
namespace {

server::ServerOptions EmbeddedOptions(const std::filesystem::path& folder) {
    server::ServerOptions options;
    options.dataFolder = folder;
    options.host = "127.0.0.1";
    options.port = 0;
    // One user's server: few threads, and no log room written at each start (megabytes of zeros
    // and a sync, which pay off only under a steady stream of writes).
    options.databaseThreads = 8;
    options.accountThreads = 2;
    options.reserveLogSpace = false;
    return options;
}

} // namespace

EmbeddedServer::EmbeddedServer(const std::filesystem::path& folder, std::filesystem::path packsFolder)
    : folder_(folder), packsFolder_(std::move(packsFolder)), reservation_(EmbeddedOptions(folder)),
      url_(reservation_->Url()), stopWaiting_(::eventfd(0, EFD_CLOEXEC)) {
    if (!stopWaiting_) throw std::system_error(errno, std::generic_category(), "eventfd");
    starter_ = std::thread([this] { AwaitFirstClient(); });
}

EmbeddedServer::~EmbeddedServer() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stopWaiting_.Get(), &one, sizeof one);
    // A start under way is finished first; the server it started is then stopped.
    starter_.join();
    server_.Stop();
    reservation_.reset();
}

void EmbeddedServer::AwaitFirstClient() {
    pollfd waits[] = {{reservation_->ListeningFd(), POLLIN, 0}, {stopWaiting_.Get(), POLLIN, 0}};
    while (true) {
        const int ready = ::poll(waits, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0 && waits[1].revents) return;
        if (ready > 0 && !waits[0].revents) continue;
        break; // a client waits (or polling failed: starting is better than leaving it queued)
    }
    StartServing();
}

void EmbeddedServer::StartServing() {
    try {
        // The packs go in before anything is answered, so the first catalogue read lists them.
        // Nothing serves the store yet and this process holds the folder's lock, so they are
        // written into it directly (the admin path does so when no server.json names a server).
        reservation_->PrepareStore();
        PublishBuiltPacks(folder_, packsFolder_);
        server_.Start(std::move(*reservation_));
        serving_ = true;
    } catch (const std::exception& error) {
        sl::log::Error("The embedded server cannot start ({}); accounts and content are unavailable", error.what());
    }
    // Closes the socket of a start that failed: its waiting clients are refused, not left waiting.
    reservation_.reset();
}

} // namespace starlume::embedded
