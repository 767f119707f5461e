#pragma once
// Textures by the names materials, images and sprites use:
//   "surface:NAME"   the surface map of body NAME (packaged when installed, procedural otherwise)
//   "procedural:STYLE:SEED"   a procedural map of a style (SurfaceMaps.h), varied by SEED
//   "star:KELVIN"    a star's disc and corona in the colour of its temperature
//   "galaxy:SEED"    a face-on spiral galaxy
//   "stellarium:PATH"   a picture of Debian's stellarium-data ("textures/milkyway.png")
//   "model:FILE"     the picture a shape model of stellarium-data is wrapped in
//   "builtin:white", "builtin:dotted", "builtin:particle", "builtin:glow", "builtin:stripe", "builtin:tick",
//   "builtin:cross"   textures made here;
//   "builtin:round", "builtin:ring", "builtin:shadow": discs drawn sliced as rounded panels,
//   outlines and soft shadows; "builtin:circle" is the disc whole
//   "soft-edge:NAME"   the picture NAME with its border faded out to transparent (SoftEdge.h)
//   anything else    a picture in the assets folder (as named, or with .png or .jpg added)
// A missing or damaged picture is drawn plain (white, so only the colour shows) and logged once,
// naming the file.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/frontend/GlObjects.h"
#include "app/frontend/Pixels.h"

namespace starlume::frontend {

class TextureCache {
public:
    TextureCache();
    const Texture2D& Get(std::string_view name);
    const Texture2D& White() { return Get("builtin:white"); }

    // The pixels a name stands for (no GL): what Get uploads.
    static Pixels Resolve(std::string_view name);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Texture2D>, Hash, std::equal_to<>> textures_;
};

} // namespace starlume::frontend
