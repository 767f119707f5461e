#include "app/embedded/ServerChoice.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "server/ServingLock.h"

namespace starlume::embedded {
namespace {

// Every embedded server of one data folder keeps the same accounts, whatever its port.
constexpr const char* kEmbeddedScope = "embedded";

// The address a running server wrote into its folder.
std::optional<std::string> RunningServerUrl(const std::filesystem::path& folder) {
    std::ifstream in(folder / "server.json");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const auto info = nlohmann::json::parse(text.str(), nullptr, false);
    if (!info.is_object() || !info.contains("url") || !info["url"].is_string()) return std::nullopt;
    return info["url"].get<std::string>();
}

} // namespace

std::filesystem::path EmbeddedServerFolder(const std::filesystem::path& dataFolder) { return dataFolder / "server"; }

ServerChoice ChooseServer(const std::string& serverUrl, const std::filesystem::path& dataFolder) {
    ServerChoice choice;
    if (!serverUrl.empty()) {
        choice.config = hosted::Normalized({serverUrl});
        if (!choice.config.usable()) {
            choice.error = "--server needs an http:// or https:// URL";
            choice.config = {};
        }
        return choice;
    }
    const auto folder = EmbeddedServerFolder(dataFolder);
    try {
        choice.embedded = std::make_unique<EmbeddedServer>(folder);
        choice.config.baseUrl = choice.embedded->url();
        sl::log::Info("Hosted services: embedded server at {}", choice.config.baseUrl);
    } catch (const std::exception& error) {
        // The other instance's server names itself in server.json once it serves, and in its
        // lock file from the moment it holds the folder (it starts on the first connection).
        auto running = RunningServerUrl(folder);
        if (!running) running = server::ServingLock::HolderAddress(folder);
        hosted::HostedConfig other = hosted::Normalized({running.value_or("")});
        if (other.usable()) {
            choice.config = other;
            sl::log::Info("Hosted services: the server of another instance at {}", other.baseUrl);
        } else {
            sl::log::Error("The embedded server cannot start ({}); accounts and content are unavailable", error.what());
        }
    }
    if (choice.config.usable()) choice.config.credentialScope = kEmbeddedScope;
    return choice;
}

} // namespace starlume::embedded
