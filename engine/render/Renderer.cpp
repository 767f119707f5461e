#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"

namespace sl {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
    if (!owned_.empty()) owned_[0] = false;
}

Material* Renderer::materialAt(std::size_t index) {
    if (index >= sharedMaterials.size()) return nullptr;
    owned_.resize(sharedMaterials.size(), false);
    if (!owned_[index] && sharedMaterials[index]) {
        sharedMaterials[index] = sharedMaterials[index]->Clone();
        owned_[index] = true;
    }
    return sharedMaterials[index].get();
}

Material* Renderer::material() { return materialAt(0); }

void Renderer::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    nlohmann::json mats = nlohmann::json::array();
    for (auto& m : sharedMaterials) mats.push_back(m ? m->name() : "");
    in.Field("materials", mats);
    if (auto* m = sharedMaterial()) in.Value("color", m->color());
}

void MeshRenderer::Inspect(Inspector& in) {
    Renderer::Inspect(in);
    in.Value("mesh", mesh);
}

void SpriteRenderer::Inspect(Inspector& in) {
    Renderer::Inspect(in);
    SL_FIELDS(in, sprite, color);
}

void LineRenderer::Inspect(Inspector& in) {
    Renderer::Inspect(in);
    SL_FIELDS(in, positions, useWorldSpace, loop, startWidth, endWidth, startColor, endColor);
}

void TrailRenderer::Inspect(Inspector& in) {
    Renderer::Inspect(in);
    SL_FIELDS(in, time, emitting, startWidth, endWidth);
}

} // namespace sl
