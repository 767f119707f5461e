#pragma once
// Renderers hold what the front end draws; the engine keeps only their state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sl {

class Renderer : public Component {
    SL_COMPONENT(Renderer, Component)
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use.
    Material* material();
    Material* materialAt(std::size_t index);
    void Inspect(Inspector& in) override;

private:
    std::vector<bool> owned_;
};

// A mesh by kind ("sphere", "cube", "quad", "plane", "cylinder", "ring") or by asset name.
class MeshRenderer : public Renderer {
    SL_COMPONENT(MeshRenderer, Renderer)
public:
    std::string mesh = "sphere";
    bool castShadows = true;
    void Inspect(Inspector& in) override;
};

class SpriteRenderer : public Renderer {
    SL_COMPONENT(SpriteRenderer, Renderer)
public:
    std::string sprite;
    Color color;
    void Inspect(Inspector& in) override;
};

class LineRenderer : public Renderer {
    SL_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
    }
    void Inspect(Inspector& in) override;
};

class TrailRenderer : public Renderer {
    SL_COMPONENT(TrailRenderer, Renderer)
public:
    float time = 5;
    bool emitting = true;
    float startWidth = 0.1f, endWidth = 0;
    // Clear() asks the front end to drop the trail drawn so far.
    void Clear() { ++clearCount; }
    int clearCount = 0;
    void Inspect(Inspector& in) override;
};

} // namespace sl
