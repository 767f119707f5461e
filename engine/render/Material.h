#pragma once
// A material: a shader name and named colour, float and texture properties. Renderers share a
// material until one asks for its own copy (Renderer::material()).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace sl {

struct TextureSlot {
    std::string texture; // asset name
    Vector2 offset;
    Vector2 scale{1, 1};
};

class Material : public Object {
public:
    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Standard");
    std::shared_ptr<Material> Clone() const;

    std::string shader = "Standard";
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, TextureSlot, std::less<>> textures;

    Color GetColor(std::string_view prop) const;
    void SetColor(std::string_view prop, Color c);
    float GetFloat(std::string_view prop) const;
    void SetFloat(std::string_view prop, float v);
    bool HasProperty(std::string_view prop) const;
    TextureSlot& Texture(std::string_view prop);

    // The "_Color" and "_MainTex" shortcuts.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 o) { Texture("_MainTex").offset = o; }
    void SetTextureOffset(std::string_view prop, Vector2 o) { Texture(prop).offset = o; }
    void SetTextureScale(std::string_view prop, Vector2 s) { Texture(prop).scale = s; }
};

} // namespace sl
