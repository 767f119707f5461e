#pragma once
// Which server the application's hosted services talk to: the one given with --server, or else
// the embedded one, reserved here over "<data folder>/server" (it starts on its first
// connection). When another instance of the application already holds that folder, its server is
// used. When the embedded server cannot start at all, the services run without a server (their
// requests fail) and the reason is logged, so that the rest of the application still works.
#include <filesystem>
#include <memory>
#include <string>

#include "app/embedded/EmbeddedServer.h"
#include "platform/hosted/HostedConfig.h"

namespace starlume::embedded {

struct ServerChoice {
    hosted::HostedConfig config;
    // The embedded server when this process runs it; keep it alive while the services are used.
    std::unique_ptr<EmbeddedServer> embedded;
    // Set when --server was given something other than an http or https URL.
    std::string error;
};

ServerChoice ChooseServer(const std::string& serverUrl, const std::filesystem::path& dataFolder);

// The folder of the embedded server's data inside the application's data folder.
std::filesystem::path EmbeddedServerFolder(const std::filesystem::path& dataFolder);

} // namespace starlume::embedded
