#pragma once
// Surface maps of bodies. A real map is looked for first (content/BodyAssets.h: the assets
// folder's "maps" folder, Debian's xplanet-images and stellarium-data); otherwise a procedural map
// is made, the same for the same body name on every run: banded gas giants, a blue-green Earth, a
// rusty Mars, veiled Venus, a granulated Sun, cratered grey for the Moon, Mercury and other rocky
// bodies, the worlds of other stars by type (hot gas giants, ocean worlds, red deserts), a starry
// sky for the Milky Way and pale bands for ring textures.
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

enum class SurfaceStyle {
    Rocky,
    EarthLike,
    Desert,
    Veiled,
    GasGiant,
    IceGiant,
    Star,
    HotJupiter,
    OceanWorld,
    Sky,
    Rings
};

SurfaceStyle StyleOfBody(std::string_view bodyName);
// "rocky", "earth-like", "desert", "veiled", "gas-giant", "ice-giant", "star", "hot-jupiter",
// "ocean-world"; nothing for another word.
std::optional<SurfaceStyle> ParseSurfaceStyle(std::string_view word);

// An equirectangular map (width = 2 x height) for the body.
Pixels ProceduralSurfaceMap(std::string_view bodyName, int width = 512, int height = 256);
Pixels ProceduralSurfaceMap(SurfaceStyle style, std::string_view seedName, int width = 512, int height = 256);

// The packaged map file of a body, when one is installed.
std::optional<std::filesystem::path> FindPackagedSurfaceMap(std::string_view bodyName);

} // namespace starlume::frontend
