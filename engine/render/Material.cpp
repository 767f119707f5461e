#include "engine/render/Material.h"

namespace sl {

std::shared_ptr<Material> Material::Create(std::string name, std::string shaderName) {
    auto m = std::shared_ptr<Material>(new Material());
    m->SetName(std::move(name));
    m->shader = std::move(shaderName);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = Create(name() + " (Instance)", shader);
    m->colors = colors;
    m->floats = floats;
    m->textures = textures;
    return m;
}

Color Material::GetColor(std::string_view prop) const {
    auto it = colors.find(prop);
    return it != colors.end() ? it->second : Color::White();
}
void Material::SetColor(std::string_view prop, Color c) { colors[std::string(prop)] = c; }
float Material::GetFloat(std::string_view prop) const {
    auto it = floats.find(prop);
    return it != floats.end() ? it->second : 0.f;
}
void Material::SetFloat(std::string_view prop, float v) { floats[std::string(prop)] = v; }
bool Material::HasProperty(std::string_view prop) const {
    return colors.count(prop) || floats.count(prop) || textures.count(prop);
}
TextureSlot& Material::Texture(std::string_view prop) { return textures[std::string(prop)]; }
Vector2 Material::mainTextureOffset() const {
    auto it = textures.find("_MainTex");
    return it != textures.end() ? it->second.offset : Vector2{};
}

} // namespace sl
