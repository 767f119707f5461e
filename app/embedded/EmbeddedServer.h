#pragma once
// The hosted services served from inside the application: a starlume::server::Server on
// 127.0.0.1 with a free port, its data in the given folder, for when no server is configured.
// It publishes the build's content packs into its catalogue on the first start.
#include <filesystem>
#include <string>

#include "server/Server.h"

namespace starlume::embedded {

class EmbeddedServer {
public:
    // Starts serving; throws std::runtime_error when the folder cannot be used (another
    // instance serves it, say) or no port can be bound.
    explicit EmbeddedServer(const std::filesystem::path& folder);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string url() const { return server_.Url(); }

private:
    server::Server server_;
};

} // namespace starlume::embedded
