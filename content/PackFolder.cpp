#include "content/PackFolder.h"

#include <string>
#include <system_error>

#include "content/PackNames.h"
#include "engine/services/Folders.h"

namespace starlume::packs {
namespace {

// "<key>-<16 hex digits>", or that with ".part": the staged files of exactly that key.
bool IsStagedNameOf(std::string_view name, std::string_view key) {
    if (!name.starts_with(key) || name.size() < key.size() + 17 || name[key.size()] != '-') return false;
    std::string_view rest = name.substr(key.size() + 1);
    if (rest.ends_with(".part")) rest.remove_suffix(5);
    if (rest.size() != 16) return false;
    for (char c : rest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

std::filesystem::path PacksFolder() { return sl::Folders::DataFolder() / "packs"; }

std::filesystem::path StagingFolder() { return PacksFolder() / ".staging"; }

std::optional<std::filesystem::path> InstalledPackFile(std::string_view key) {
    if (!IsPackKey(key)) return std::nullopt;
    return PacksFolder() / std::string(key);
}

std::optional<std::filesystem::path> PackagedPackFile(std::string_view key) {
    if (!IsPackKey(key)) return std::nullopt;
    return sl::Folders::AssetsFolder() / "packs" / std::string(key);
}

std::optional<std::filesystem::path> StagedPackFile(std::string_view key, std::string_view sha256) {
    if (!IsPackKey(key) || sha256.size() < 16) return std::nullopt;
    return StagingFolder() / (std::string(key) + "-" + std::string(sha256.substr(0, 16)));
}

std::optional<std::filesystem::path> FindPackFile(std::string_view key) {
    for (auto file : {InstalledPackFile(key), PackagedPackFile(key)})
        if (file && IsFile(*file)) return file;
    return std::nullopt;
}

void RemoveStagedFiles(std::string_view key, const std::filesystem::path& keep) {
    if (!IsPackKey(key)) return;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(StagingFolder(), error)) {
        const std::string name = item.path().filename().string();
        if (!IsStagedNameOf(name, key) || item.path() == keep) continue;
        if (!keep.empty() && item.path() == std::filesystem::path(keep.string() + ".part")) continue;
        std::filesystem::remove(item.path(), error);
    }
}

} // namespace starlume::packs
