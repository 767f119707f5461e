#include "app/embedded/EmbeddedServer.h"

#include "app/embedded/BuiltPacks.h"

namespace starlume::embedded {

EmbeddedServer::EmbeddedServer(const std::filesystem::path& folder) {
    server::ServerOptions options;
    options.dataFolder = folder;
    options.host = "127.0.0.1";
    options.port = 0;
    // One user's server, started with every run: few threads, and no log room written at each
    // start (megabytes of zeros and a sync, which pay off only under a steady stream of writes).
    options.databaseThreads = 8;
    options.accountThreads = 2;
    options.reserveLogSpace = false;
    server_.Start(options);
    PublishBuiltPacks(folder, BuiltPacksFolder());
}

EmbeddedServer::~EmbeddedServer() { server_.Stop(); }

} // namespace starlume::embedded
