#pragma once
// The two folders the application uses: the packaged read-only assets folder and the writable
// data folder (settings, downloaded content, the embedded server's data). Process-wide; the
// command line sets its overrides before anything else reads them. Thread-safe.
#include <filesystem>
#include <optional>
#include <string_view>

namespace sl {

class Folders {
public:
    // SetAssetsFolder (--assets) wins, then $STARLUME_ASSETS, then the folder the build packaged.
    static std::filesystem::path AssetsFolder();
    // An empty path drops the override.
    static void SetAssetsFolder(std::filesystem::path folder);

    // SetDataFolder (--data) wins, then $XDG_DATA_HOME/starlume, then ~/.local/share/starlume.
    // The folder is created on first use.
    static std::filesystem::path DataFolder();
    // An empty path drops the override.
    static void SetDataFolder(std::filesystem::path folder);

    // A file inside the assets or data folder. Absent for a name that is empty, absolute or
    // climbs out with "..". An asset is also absent when the name leads to something that is not
    // an ordinary file (or folder) of a sane size (a device, a pipe, a socket, more than 1 GB): no
    // reader of assets can hang on it or fill memory with it.
    static std::optional<std::filesystem::path> ResolveAsset(std::string_view name);
    static std::optional<std::filesystem::path> ResolveData(std::string_view name);
};

} // namespace sl
