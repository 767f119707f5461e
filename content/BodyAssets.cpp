#include "content/BodyAssets.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/services/Folders.h"

namespace starlume::content {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A name that stays inside the folder it is looked up in.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::optional<std::filesystem::path> IfFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

// The maps stellarium-data names otherwise than after the body.
std::string StellariumMapName(const std::string& body) {
    if (body == "moon") return "moon";
    if (body == "earth") return "earth_cmap";
    return body;
}

} // namespace

std::filesystem::path StellariumDataFolder() {
    if (const char* given = std::getenv("STARLUME_STELLARIUM_DATA"); given && *given) return given;
    return "/usr/share/stellarium";
}

std::optional<std::filesystem::path> FindStellariumFile(std::string_view relativePath) {
    if (!SafeName(relativePath)) return std::nullopt;
    return IfFile(StellariumDataFolder() / std::string(relativePath));
}

std::optional<std::filesystem::path> FindSurfaceMap(std::string_view bodyName) {
    const std::string n = Lower(bodyName);
    if (n.empty() || n.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    std::error_code ec;
    for (const char* ext : {".jpg", ".png"})
        if (auto asset = sl::Folders::ResolveAsset("maps/" + n + ext);
            asset && std::filesystem::is_regular_file(*asset, ec))
            return asset;
    // xplanet's Earth (NASA's Blue Marble, 2048 x 1024) is sharper than stellarium's; for the rest
    // stellarium's come first (xplanet's Sun is one flat colour, stellarium's shows its spots).
    const auto xplanet = IfFile(std::filesystem::path("/usr/share/xplanet/images") / (n + ".jpg"));
    if (n == "earth" && xplanet) return xplanet;
    if (auto stellarium = FindStellariumFile("textures/" + StellariumMapName(n) + ".png")) return stellarium;
    // Its pictures of galaxies and nebulae too, by catalogue name ("m31"), for the galaxy views.
    if (auto nebula = FindStellariumFile("nebulae/default/" + n + ".png")) return nebula;
    return xplanet;
}

std::optional<std::filesystem::path> FindShapeModel(std::string_view fileName) {
    if (!SafeName(fileName) || fileName.find('/') != std::string_view::npos) return std::nullopt;
    if (auto plain = FindStellariumFile("models/" + std::string(fileName))) return plain;
    return FindStellariumFile("models/" + std::string(fileName) + ".gz");
}

} // namespace starlume::content
