#pragma once
// The interior view of an explorer body: flat cut-away slabs slide out of the body one after
// another to show its layers, and slide back in reverse order to close. Choosing a layer lights
// it (its own colour, its cut face white) and darkens the others; the Sun's choice also tints its
// glow. Sits on the body's structure object (child 4 of the body).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Effects.h"

namespace starlume {

class CamController;

class Structure : public sl::Behaviour {
    SL_COMPONENT(Structure, sl::Behaviour)
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr sl::Color kDark{0.1f, 0.1f, 0.1f, 1};

    bool isOpen = false;
    bool isHideDone = true;
    std::vector<sl::Ref<sl::Transform>> quads; // in opening order
    std::vector<sl::Vector3> quadTargetPos, quadTargetScale;
    std::vector<sl::Vector3> quadsPos, quadsScale; // closed poses, taken at start
    std::vector<sl::Ref<sl::Transform>> stencils; // a cut face per layer but the last
    std::vector<sl::Ref<sl::Transform>> meshes; // the layer models
    std::vector<sl::Color> meshColors; // each layer's own colour, one per mesh
    std::string tex_gray = "builtin:gray";
    sl::Ref<sl::ParticleSystem> sunGlow;
    sl::Ref<CamController> cc;
    float slideSpeed = kSlideSeconds, halfPoint = 0; // kept for the scenes; not read

    void AnimateCutAway();
    void ReverseCutAway();
    void SetActivePart(int partIndex, bool isSunInFocus);
    void ResetActive();
    void Reset();
    void CheckDisplay();

    void Start() override;
    void Inspect(sl::Inspector& in) override;

private:
    void TakeRestPoses();
    void SetMeshColor(std::size_t i, sl::Color c);
    void SetStencilColor(std::size_t i, sl::Color c);
    void SetStencilTexture(std::size_t i, const std::string& texture);
    void SetGlow(std::string_view hex);
    sl::Routine IEShow();
    sl::Routine IEHide();
    bool colorsTaken_ = false;
    bool posesTaken_ = false;
};

} // namespace starlume
