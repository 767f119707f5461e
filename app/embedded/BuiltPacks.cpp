#include "app/embedded/BuiltPacks.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "protocol/Sha256.h"
#include "server/AdminCommands.h"

namespace starlume::embedded {

std::filesystem::path BuiltPacksFolder() {
#ifdef STARLUME_GENERATED_PACKS
    return STARLUME_GENERATED_PACKS;
#else
    return {};
#endif
}

int PublishBuiltPacks(const std::filesystem::path& serverFolder, const std::filesystem::path& packsFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (packsFolder.empty() || !fs::is_directory(packsFolder, error)) return 0;
    int published = 0;
    for (const auto& item : fs::directory_iterator(packsFolder, error)) {
        const fs::path archive = item.path();
        if (archive.extension() != ".zip") continue;
        const std::string key = archive.stem().string();
        std::ifstream entryFile(packsFolder / (key + ".entry.json"));
        const nlohmann::json entry = nlohmann::json::parse(entryFile, nullptr, false);
        const std::string digest = entry.is_object() ? entry.value("Sha256", "") : "";
        if (!protocol::IsSha256Hex(digest)) continue;
        if (fs::exists(serverFolder / "files" / (digest + ".zip"), error)) continue; // served already
        server::PublishCommand command;
        command.category = key;
        command.archive = archive;
        command.version = entry.value("Version", 1);
        if (fs::path picture = packsFolder / (key + ".jpg"); fs::is_regular_file(picture, error))
            command.thumbnail = picture;
        std::ostringstream out, err;
        if (server::RunPublish(serverFolder, command, out, err) == 0) ++published;
        else sl::log::Warn("embedded server: the pack {} was not published: {}", key, err.str());
    }
    return published;
}

} // namespace starlume::embedded
