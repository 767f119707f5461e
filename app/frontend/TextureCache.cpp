/*
 * Turns a texture name into a GL texture, making the pixels the first time the name is asked for.
 * Get looks in its map and, on a miss, hands the name to Resolve, which picks a source by the
 * name's prefix and treats anything without a known prefix as an asset file. Resolve gives back a
 * picture even when its source fails, by falling back to a plain or procedural one, so Get has
 * something to upload. That fallback is stored under the requested name like any other picture, so
 * a broken name is not tried again on every frame.
 */
#include "app/frontend/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/frontend/CelestialPictures.h"
#include "app/frontend/ImageFiles.h"
#include "app/frontend/SoftEdge.h"
#include "app/frontend/SurfaceMaps.h"
#include "content/BodyAssets.h"
#include "content/PackResources.h"
#include "content/ShapeModels.h"
#include "engine/render/SoftEdge.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume::frontend {
namespace {

// Calls alphaAt with whole texel indices and stores the answer as coverage over white, so the
// drawing colour alone tints the shape. The clamp lets shape functions return plain distances:
// "round" gives about 31.8 near its centre and about -12 in a corner, which become 1 and 0.
Pixels Filled(int w, int h, auto&& alphaAt) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* o =
                &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            float a = std::clamp(alphaAt(x, y), 0.f, 1.f);
            o[0] = o[1] = o[2] = 255;
            o[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return p;
}

Pixels BuiltIn(std::string_view which) {
    // Columns 8 to 23 are opaque, with 8 clear columns on either side, so repeats meet in a
    // 16-texel gap as long as the dot.
    if (which == "dotted") // one dot per texture width, for lines that repeat it along their length
        return Filled(32, 8, [](int x, int) { return x >= 8 && x < 24 ? 1.f : 0.f; });
    if (which == "ring") // a thin annulus, for radial fills that read as arcs
        return Filled(64, 64, [](int x, int y) {
            // The half texel samples at texel centres, which keeps the shape symmetric: x = 0 maps
            // to -0.984 and x = 63 to 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / 32.f - 1, dy = (static_cast<float>(y) + 0.5f) / 32.f - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Two ramps multiplied: alpha rises from d = 0.72 to 0.7825, stays full, then falls
            // from 0.9075 to 0.97. Each ramp is 1/16 of the radius, two texels.
            return std::clamp((d - 0.72f) * 16.f, 0.f, 1.f) * std::clamp((0.97f - d) * 16.f, 0.f, 1.f);
        });
    if (which == "tick" || which == "cross") { // white strokes, tinted by their material
        const bool tick = which == "tick";
        return Filled(64, 64, [tick](int x, int y) {
            // py is turned over so that it grows upwards from the last row to row 0; the stroke
            // ends below are given that way up.
            const float px = (static_cast<float>(x) + 0.5f) / 64.f, py = 1 - (static_cast<float>(y) + 0.5f) / 64.f;
            auto stroke = [](float px, float py, float ax, float ay, float bx, float by) {
                const float dx = bx - ax, dy = by - ay;
                // The nearest point of the segment, as a fraction of its length; clamping it gives
                // the strokes round ends. The two ends must differ, or this divides by zero.
                const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
                const float d = std::hypot(px - ax - t * dx, py - ay - t * dy);
                // Opaque up to 0.045 from the segment's line and clear from 0.07 on.
                return std::clamp((0.07f - d) * 40.f, 0.f, 1.f);
            };
            // The larger of the two coverages is taken rather than their sum, so soft edges do not
            // brighten where strokes meet.
            return tick ? std::max(stroke(px, py, 0.15f, 0.5f, 0.4f, 0.2f), stroke(px, py, 0.4f, 0.2f, 0.88f, 0.85f))
                        : std::max(stroke(px, py, 0.18f, 0.18f, 0.82f, 0.82f),
                                   stroke(px, py, 0.18f, 0.82f, 0.82f, 0.18f));
        });
    }
    if (which == "stripe") // soft across its height, even along its width: for ribbons (tails)
        return Filled(8, 32, [](int, int y) {
            const float v = (static_cast<float>(y) + 0.5f) / 32.f;
            return std::pow(std::sin(v * 3.14159265f), 2.f);
        });
    if (which == "particle" || which == "glow") {
        // A higher power gathers the light nearer the centre: halfway out, "glow" still has about
        // 0.33 and "particle" 0.125.
        float falloff = which == "glow" ? 1.6f : 3.f;
        return Filled(64, 64, [falloff](int x, int y) {
            float dx = (static_cast<float>(x) + 0.5f) / 32.f - 1, dy = (static_cast<float>(y) + 0.5f) / 32.f - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The test also keeps a negative base out of pow, which would give NaN for a
            // fractional power such as 1.6.
            return d >= 1 ? 0.f : std::pow(1 - d, falloff);
        });
    }
    if (which == "round" || which == "circle") // a disc: sliced, the corners of a rounded panel
        return Filled(64, 64, [](int x, int y) {
            float dx = (static_cast<float>(x) + 0.5f) - 32, dy = (static_cast<float>(y) + 0.5f) - 32;
            return 32.f - std::sqrt(dx * dx + dy * dy) + 0.5f; // one texel of antialiasing
        });
    if (which == "grid") // one cell of a floor's grid: its two lines along the cell's edges, repeated
        return Filled(64, 64, [](int x, int y) { return x < 2 || y < 2 ? 1.f : 0.f; });
    if (which == "ring") // the outline of a disc, two texels wide
        return Filled(64, 64, [](int x, int y) {
            float dx = (static_cast<float>(x) + 0.5f) - 32, dy = (static_cast<float>(y) + 0.5f) - 32;
            float d = std::sqrt(dx * dx + dy * dy);
            return std::min(32.5f - d, d - 28.5f);
        });
    if (which == "shadow") // a soft disc fading to nothing at its edge: sliced, a panel's shadow
        return Filled(64, 64, [](int x, int y) {
            float dx = (static_cast<float>(x) + 0.5f) / 32.f - 1, dy = (static_cast<float>(y) + 0.5f) / 32.f - 1;
            float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            float t = 1 - d;
            // A smoothstep: its slope is zero at the centre and at the rim, so neither shows a
            // crease. Halfway out it gives 0.5.
            return t * t * (3 - 2 * t);
        });
    // Serves "white" and every name not matched above.
    return Filled(2, 2, [](int, int) { return 1.f; });
}

// The bare name is tried first, so one that already has its extension matches at once. A folder of
// that name does not count, and the error code keeps a failed file check from throwing.
std::optional<std::filesystem::path> FindAsset(std::string_view name) {
    std::error_code ec;
    for (const char* ext : {"", ".png", ".jpg"}) {
        auto p = sl::Folders::ResolveAsset(std::string(name) + ext);
        if (p && std::filesystem::is_regular_file(*p, ec)) return p;
    }
#ifdef STARLUME_GENERATED_PICTURES
    // The same name among the pictures the build rendered (checked like an asset name first).
    if (sl::Folders::ResolveAsset(name))
        for (const char* ext : {"", ".png"}) {
            const auto p = std::filesystem::path(STARLUME_GENERATED_PICTURES) / (std::string(name) + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
#endif
    return std::nullopt;
}

} // namespace

TextureCache::TextureCache() = default;

// The number given to each substr is the length of the prefix tested beside it and must change
// with it.
Pixels TextureCache::Resolve(std::string_view name) {
    if (name.starts_with("builtin:")) return BuiltIn(name.substr(8));
    if (name.starts_with(sl::kSoftEdgePrefix)) {
        // Resolves the rest of the name by recursion, so any other kind of name can be faded, its
        // fallback picture included.
        Pixels picture = Resolve(name.substr(sl::kSoftEdgePrefix.size()));
        FadeEdges(picture);
        return picture;
    }
    std::string error;
    if (name.starts_with("surface:")) {
        std::string_view body = name.substr(8);
        // A body with no packaged map goes to the procedural one without a warning; only a map
        // that is found but fails to load is logged.
        if (auto file = FindPackagedSurfaceMap(body)) {
            if (auto p = LoadImageFile(*file, error)) return *p;
            sl::log::Warn("surface map {} is damaged ({}); using a procedural map", file->string(), error);
        }
        return ProceduralSurfaceMap(body);
    }
    if (name.starts_with(packs::kPackResourcePrefix)) {
        // A pack's texture, read from its archive in memory.
        if (auto bytes = packs::PackResources::Shared().Read(name))
            if (auto p = LoadImageBytes(*bytes, error)) return *p;
        sl::log::Warn("texture {} is not in its pack or not a picture; drawing it plain", name);
        return BuiltIn("white");
    }
    if (name.starts_with("data:")) {
        // A picture the application keeps in its data folder (the picture cache).
        if (auto file = sl::Folders::ResolveData(name.substr(5)))
            if (auto p = LoadImageFile(*file, error)) return *p;
        return BuiltIn("white");
    }
    if (name.starts_with("procedural:")) { // procedural:STYLE:SEED
        const std::string_view rest = name.substr(11);
        const std::size_t colon = rest.find(':');
        // Only the first colon splits: "STYLE:a:b" has the seed "a:b". Without a colon the whole
        // rest is both style and seed.
        const std::string_view seed = colon == std::string_view::npos ? rest : rest.substr(colon + 1);
        if (auto style = ParseSurfaceStyle(rest.substr(0, colon))) return ProceduralSurfaceMap(*style, seed);
        sl::log::Warn("texture {} names no surface style; using a rocky map", name);
        return ProceduralSurfaceMap(SurfaceStyle::Rocky, seed);
    }
    if (name.starts_with("star:")) { // star:KELVIN
        // strtof needs a terminated string, hence the copy. Text that is no number reads as 0 and,
        // like a negative value, becomes 5800.
        const float kelvin = std::strtof(std::string(name.substr(5)).c_str(), nullptr);
        return StarPicture(kelvin > 0 ? kelvin : 5800.f);
    }
    if (name.starts_with("galaxy:")) return SpiralGalaxyPicture(name.substr(7));
    if (name.starts_with("stellarium:") || name.starts_with("model:")) {
        // A picture of stellarium-data, or the picture a shape model's material wraps it in.
        std::optional<std::filesystem::path> file;
        if (name.starts_with("stellarium:")) file = content::FindStellariumFile(name.substr(11));
        else if (auto model = content::FindShapeModel(name.substr(6)))
            if (auto shape = content::LoadShapeModel(*model, error)) file = shape->texture;
        if (file)
            if (auto p = LoadImageFile(*file, error)) return *p;
        sl::log::Warn("picture {} is not installed (Debian's stellarium-data); drawing it plain", name);
        return name.starts_with("model:") ? ProceduralSurfaceMap(SurfaceStyle::Rocky, name) : BuiltIn("glow");
    }
    if (auto file = FindAsset(name)) {
        if (auto p = LoadImageFile(*file, error)) return *p;
        sl::log::Warn("picture {} is damaged ({}); drawing it plain", file->string(), error);
    } else {
        sl::log::Warn("picture {} is missing from the assets folder; drawing it plain", name);
    }
    return BuiltIn("white");
}

const Texture2D& TextureCache::Get(std::string_view name) {
    if (name.empty()) name = "builtin:white";
    // The transparent hash allows this search without building a std::string. Entries are never
    // erased and each texture has its own allocation, so a returned reference stays valid while
    // the cache lives, even when the map grows.
    if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
    Pixels p = Resolve(name);
    auto tex = std::make_unique<Texture2D>();
    tex->Upload(p.width, p.height, p.rgba.data());
    return *textures_.emplace(std::string(name), std::move(tex)).first->second;
}

} // namespace starlume::frontend
