#pragma once
// Where the real pictures and shapes of the bodies are: Debian's stellarium-data (surface maps,
// ring textures, the Milky Way panorama, comet and galaxy pictures, shape models of small bodies)
// and xplanet-images, read where the packages install them, after the packaged assets' own
// "maps" folder. Everything that draws a body (the window's renderer, the card printer) asks
// here, by the names that scenes and looks data use:
//   surface map of a body       "Earth", "Io", ...        FindSurfaceMap
//   a file of stellarium-data   "textures/milkyway.png"   FindStellariumFile
//   a shape model               "1682q1halley_MLfix.obj"  FindShapeModel (models/, .obj or .obj.gz)
// A missing package finds nothing, and the callers fall back to what they draw themselves.
#include <filesystem>
#include <optional>
#include <string_view>

namespace starlume::content {

// stellarium-data's folder: STARLUME_STELLARIUM_DATA when set, else where Debian installs it.
std::filesystem::path StellariumDataFolder();

std::optional<std::filesystem::path> FindStellariumFile(std::string_view relativePath);
// The equirectangular map of a body, by its name (any case).
std::optional<std::filesystem::path> FindSurfaceMap(std::string_view bodyName);
std::optional<std::filesystem::path> FindShapeModel(std::string_view fileName);

} // namespace starlume::content
