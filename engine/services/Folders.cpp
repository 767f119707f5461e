#include "engine/services/Folders.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"
#include "engine/services/SafePath.h"

namespace sl {
namespace {

struct FolderOverrides {
    std::mutex mutex;
    std::filesystem::path assets;
    std::filesystem::path data;
    std::filesystem::path createdData; // the data folder last made sure to exist
};

FolderOverrides& Overrides() {
    static FolderOverrides overrides;
    return overrides;
}

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path = value;
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path DefaultDataFolder() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "starlume";
    return HomeFolder() / ".local" / "share" / "starlume";
}

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, std::string_view name) {
    if (!IsContainedRelativePath(name)) return std::nullopt;
    return folder / std::filesystem::path(name);
}

} // namespace

std::filesystem::path Folders::AssetsFolder() {
    {
        FolderOverrides& o = Overrides();
        std::lock_guard lock(o.mutex);
        if (!o.assets.empty()) return o.assets;
    }
    if (const char* env = std::getenv("STARLUME_ASSETS"); env != nullptr && *env != '\0') return env;
    return STARLUME_DEFAULT_ASSETS;
}

void Folders::SetAssetsFolder(std::filesystem::path folder) {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.assets = std::move(folder);
}

std::filesystem::path Folders::DataFolder() {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    std::filesystem::path folder = o.data.empty() ? DefaultDataFolder() : o.data;
    if (folder != o.createdData) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) log::Error("Cannot create the data folder {}: {}", folder.string(), ec.message());
        else o.createdData = folder;
    }
    return folder;
}

void Folders::SetDataFolder(std::filesystem::path folder) {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.data = std::move(folder);
}

std::optional<std::filesystem::path> Folders::ResolveAsset(std::string_view name) {
    constexpr std::uint64_t kMaxAssetBytes = 1024ull * 1024 * 1024;
    auto path = Resolve(AssetsFolder(), name);
    std::error_code ec;
    // A missing asset stays a path, and so does a folder: callers tell those apart themselves.
    if (!path || !std::filesystem::exists(*path, ec) || std::filesystem::is_directory(*path, ec)) return path;
    if (auto problem = NotARegularFile(*path, kMaxAssetBytes)) {
        log::Warn("The asset {} is {}; it is not read", path->string(), *problem);
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> Folders::ResolveData(std::string_view name) { return Resolve(DataFolder(), name); }

} // namespace sl
