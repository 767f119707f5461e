#pragma once
// The hosted services served from inside the application: a starlume::server::Server on
// 127.0.0.1 with a free port, its data in the given folder, for when no server is configured.
// Most runs never send it a request, so it costs almost nothing until one does: the folder and
// the port are reserved at once (the address is known and another instance is refused), and the
// server starts on its first connection, having first published the build's content packs into
// its catalogue, while that client waits in the socket's queue. A start that fails is logged and
// the socket closed, so that clients fail at once rather than wait.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/embedded/BuiltPacks.h"
#include "server/Server.h"

namespace starlume::embedded {

class EmbeddedServer {
public:
    // Reserves the folder and a port; throws std::runtime_error when the folder cannot be used
    // (another instance serves it, say) or no port can be bound. `packsFolder` holds the packs
    // published before the server first serves.
    explicit EmbeddedServer(const std::filesystem::path& folder,
                            std::filesystem::path packsFolder = BuiltPacksFolder());
    // Stops the server, or lets the reservation go when no client ever came.
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string url() const { return url_; }
    // Whether the server has started serving (a client came and the start worked). Set once the
    // start is over, which may be after the first client has had its answer.
    bool serving() const { return serving_; }

private:
    void AwaitFirstClient();
    void StartServing();

    std::filesystem::path folder_;
    std::filesystem::path packsFolder_;
    // Held until the server starts on it (or fails to).
    std::optional<server::ServerReservation> reservation_;
    std::string url_;
    server::Server server_;
    std::atomic<bool> serving_{false};
    // Written to end the wait for a first client.
    server::http::UniqueFd stopWaiting_;
    std::thread starter_;
};

} // namespace starlume::embedded
