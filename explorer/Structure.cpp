/*
 * Opening and closing are coroutines that move one slab at a time, and each direction stops the
 * other before it starts. The closed poses and the layers' own colours are recorded once, and
 * closing, resetting and lighting all read from those records. isHideDone is false while either
 * direction runs and true when it has finished, so it tells a caller when to go on.
 */
#include "explorer/Structure.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "explorer/CamController.h"

namespace starlume {
namespace {

// Null when the transform, its renderer or the material is missing, so callers simply skip that
// part.
sl::Material* MaterialOf(const sl::Ref<sl::Transform>& t) {
    auto* renderer = t ? t->gameObject()->GetComponent<sl::Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

} // namespace

void Structure::Start() {
    // One colour per layer model, however many the body has.
    meshColors.assign(meshes.size(), sl::Color::White());
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (sl::Material* m = MaterialOf(meshes[i])) meshColors[i] = m->GetColor("_Color");
    // SetActivePart and ResetActive wait for this flag, because they index meshColors, which is
    // empty until now.
    colorsTaken_ = true;
    TakeRestPoses();
}

// Runs once only, since a later call could find a slab partly out and record that as its closed
// pose. Both animations call it too, in case one is asked for before Start.
void Structure::TakeRestPoses() {
    if (posesTaken_) return;
    quadsPos.assign(quads.size(), sl::Vector3::Zero());
    quadsScale.assign(quads.size(), sl::Vector3::One());
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (sl::Transform* q = quads[i].get()) {
            quadsPos[i] = q->localPosition();
            quadsScale[i] = q->localScale();
        }
    posesTaken_ = true;
}

void Structure::AnimateCutAway() {
    TakeRestPoses();
    isHideDone = false;
    StopRoutine("IEHide");
    StartRoutine("IEShow", IEShow());
}

sl::Routine Structure::IEShow() {
    co_await sl::NextFrame();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        sl::Transform* q = quads[i].get();
        // A slab without a target stays where it is but still takes its turn in the wait below.
        if (q && i < quadTargetPos.size() && i < quadTargetScale.size()) {
            sl::tween::Kill(q);
            sl::tween::LocalMove(q, quadTargetPos[i], kSlideSeconds)->SetEase(sl::Ease::Linear);
            sl::tween::Scale(q, quadTargetScale[i], kSlideSeconds)->SetEase(sl::Ease::OutCirc);
        }
        co_await sl::WaitSeconds(kSlideSeconds);
    }
    // Reached only after the last slab's time is up: 3 slabs take 1.2 seconds.
    isOpen = true;
    isHideDone = true;
}

void Structure::ReverseCutAway() {
    // A structure that is not showing is already closed: there is nothing to wait for.
    if (!gameObject()->activeInHierarchy()) {
        isOpen = false;
        isHideDone = true;
        return;
    }
    TakeRestPoses();
    isHideDone = false;
    StopRoutine("IEShow");
    StartRoutine("IEHide", IEHide());
}

sl::Routine Structure::IEHide() {
    co_await sl::NextFrame();
    // The test comes before the decrement, so 3 slabs are visited as 2, 1, 0 and an empty list
    // ends at once instead of wrapping round.
    for (std::size_t i = quads.size(); i-- > 0;) {
        if (sl::Transform* q = quads[i].get()) {
            sl::tween::Kill(q);
            sl::tween::LocalMove(q, quadsPos[i], kSlideSeconds)->SetEase(sl::Ease::Linear);
            sl::tween::Scale(q, quadsScale[i], kSlideSeconds)->SetEase(sl::Ease::InCirc);
        }
        co_await sl::WaitSeconds(kSlideSeconds);
    }
    isOpen = false;
    isHideDone = true;
    CamController* controller = cc ? cc.get() : CamController::Instance();
    // The body's own model comes back before this object is hidden, so that there is something to
    // see in its place.
    if (controller && controller->currentBody._meshLOD0)
        controller->currentBody._meshLOD0->gameObject()->SetActive(true);
    gameObject()->SetActive(false); // ends this routine: nothing may follow
}

// The caller must keep i below meshes.size(). The stencil setters check theirs, as there are fewer
// cut faces than layers.
void Structure::SetMeshColor(std::size_t i, sl::Color c) {
    if (sl::Material* m = MaterialOf(meshes[i])) m->SetColor("_Color", c);
}

void Structure::SetStencilColor(std::size_t i, sl::Color c) {
    if (i < stencils.size())
        if (sl::Material* m = MaterialOf(stencils[i])) m->SetColor("_Color", c);
}

void Structure::SetStencilTexture(std::size_t i, const std::string& texture) {
    if (i < stencils.size())
        if (sl::Material* m = MaterialOf(stencils[i])) m->Texture("_MainTex").texture = texture;
}

void Structure::SetGlow(std::string_view hex) {
    sl::ParticleSystem* glow = sunGlow.get();
    if (!glow) return;
    glow->startColor = CamController::HexToColor(hex);
    glow->gameObject()->SetActive(false);
    glow->gameObject()->SetActive(true);
}

void Structure::SetActivePart(int partIndex, bool isSunInFocus) {
    if (!colorsTaken_) return;
    const std::size_t n = meshes.size();
    if (!isSunInFocus) {
        for (std::size_t i = 0; i < n; ++i) {
            // A partIndex that matches no layer, such as -1, darkens them all.
            const bool chosen = static_cast<int>(i) == partIndex;
            // The last layer has no cut face. With 4 layers and part 1 chosen, face 1 turns white,
            // faces 0 and 2 black, and mesh 3 only goes dark.
            if (i + 1 < n) SetStencilColor(i, chosen ? sl::Color::White() : sl::Color::Black());
            SetMeshColor(i, chosen ? meshColors[i] : kDark);
        }
        return;
    }
    SetGlow(partIndex == 0 ? "FF250051" : "440A0051");
    // The Sun's parts: which mesh keeps its colour and which cut face shows its own picture.
    struct SunPart {
        int litMesh;
        int bareFace;
    };
    // -1 matches no index. Part 1 lights mesh 0 and grays every face, part 2 lights no mesh but
    // spares face 0, and part 3 lights mesh 1 and spares face 1.
    constexpr SunPart kSunParts[] = {{-1, -1}, {0, -1}, {-1, 0}, {1, 1}, {2, 2}, {3, -1}};
    if (partIndex < 0 || partIndex >= static_cast<int>(std::size(kSunParts))) return;
    const SunPart part = kSunParts[partIndex];
    for (std::size_t i = 0; i < n; ++i) SetMeshColor(i, static_cast<int>(i) == part.litMesh ? meshColors[i] : kDark);
    for (std::size_t i = 0; i < stencils.size(); ++i)
        SetStencilTexture(i, static_cast<int>(i) == part.bareFace ? std::string() : tex_gray);
}

void Structure::ResetActive() {
    if (sunGlow) SetGlow("FF250051");
    if (!colorsTaken_) return;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (i + 1 < meshes.size()) SetStencilTexture(i, std::string());
        SetMeshColor(i, meshColors[i]);
    }
}

// Puts the slabs straight into their closed poses without a slide. Ending the tweens first keeps
// them from moving the slabs away again.
void Structure::Reset() {
    if (!posesTaken_) return;
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (sl::Transform* q = quads[i].get()) {
            sl::tween::Kill(q);
            q->SetLocalPosition(quadsPos[i]);
            q->SetLocalScale(quadsScale[i]);
        }
}

void Structure::CheckDisplay() {
    CamController* controller = cc ? cc.get() : CamController::Instance();
    if (controller && controller->toggle_info && controller->toggle_info->isOn()) controller->CheckStructureDisplay();
}

void Structure::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isOpen, isHideDone, quads, quadTargetPos, quadTargetScale, quadsPos, quadsScale, stencils, meshes,
              meshColors, tex_gray, sunGlow, cc, slideSpeed, halfPoint);
}

} // namespace starlume
