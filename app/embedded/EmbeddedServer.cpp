#include "app/embedded/EmbeddedServer.h"

#include "app/embedded/BuiltPacks.h"

namespace starlume::embedded {

EmbeddedServer::EmbeddedServer(const std::filesystem::path& folder) {
    server::ServerOptions options;
    options.dataFolder = folder;
    options.host = "127.0.0.1";
    options.port = 0;
    server_.Start(options);
    PublishBuiltPacks(folder, BuiltPacksFolder());
}

EmbeddedServer::~EmbeddedServer() { server_.Stop(); }

} // namespace starlume::embedded
