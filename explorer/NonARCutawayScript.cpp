/*
 * Opening and closing are both chains: a step starts its slides, a coroutine waits for them, moves
 * planeIndex and halfPoint by one layer and calls the step again. Those two fields carry the place
 * between the directions, so closing begins where opening stopped. isAnimating stays set for the
 * whole chain, and a double tap does nothing until it clears. Enabling starts an opening, while
 * disabling stops either chain and puts the pictures back to their starting size.
 */
#include "explorer/NonARCutawayScript.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {

// Hand the model over before Awake: Prepare reads layerObjects to work out the picture distances,
// and this method does not work them out again.
void NonARCutawayScript::Use(const cutaway::LayeredModel& model) {
    innerPlane = model.innerPlane;
    outerPlane = model.outerPlane;
    layerObjects = model.layerObjects;
    layers = static_cast<int>(layerObjects.size());
}

void NonARCutawayScript::Awake() { Prepare(); }

void NonARCutawayScript::Prepare() {
    // The outer planes start at -d, so this has to be settled before the first opening places
    // them.
    if (gameObject()->name() == "Sun") d = 1;
    const std::size_t slots = interiorTextures.size();
    // The pictures' authored scales are recorded once: a later preparation (the component
    // disabled while a picture was growing) must not take a half-grown scale for the authored one.
    if (!scalesRecorded_) interiorTexturesInitScales.assign(slots, sl::Vector3::One());
    interiorTextureScaleDist.assign(slots, 0);
    for (std::size_t i = 0; i < slots; ++i) {
        sl::GameObject* picture = interiorTextures[i].get();
        if (!picture) continue;
        // A growth still running would overwrite the starting scale set below.
        sl::tween::Kill(picture->transform());
        if (!scalesRecorded_) interiorTexturesInitScales[i] = picture->transform()->localScale();
        picture->transform()->SetLocalScale({scaleInit, scaleInit, scaleInit});
        // A layer whose local x scale is 20 gives a distance of 0.2; a slot without a layer keeps
        // 0.
        if (i < layerObjects.size() && layerObjects[i])
            interiorTextureScaleDist[i] = layerObjects[i]->transform()->localScale().x / 100;
    }
    if (!interiorTextureScaleDist.empty()) interiorTextureScaleDist[0] = 0;
    scalesRecorded_ = true;
    cutaway::StaggerLayers(layerObjects);
}

void NonARCutawayScript::OnEnable() {
    tap_ = sl::Service<sl::Gestures>().onFingerTap.Connect([this](const sl::Finger& f) { FingerTap(f); });
    OnCutAway();
}

void NonARCutawayScript::OnDisable() {
    tap_.Disconnect();
    StopRoutine("IENextLayer");
    StopRoutine("IEReverseLayer");
    // The stopped routine can no longer clear this itself.
    isAnimating = false;
    Prepare();
}

void NonARCutawayScript::OnCutAway() {
    for (const auto& plane : outerPlane)
        if (plane) plane->SetLocalPosition({0, 0, -d});
    planeIndex = 0;
    halfPoint = 0;
    isAnimating = true;
    // Set at the start rather than the end; isAnimating is what holds off a close until the
    // opening is over.
    isOpen = true;
    AnimateCutAway();
}

void NonARCutawayScript::AnimateCutAway() {
    // Also ends the chain at once for a model with no outer planes, which would otherwise stay
    // marked as animating.
    if (planeIndex < 0 || planeIndex >= static_cast<int>(outerPlane.size())) {
        isAnimating = false;
        return;
    }
    if (sl::Transform* plane = outerPlane[static_cast<std::size_t>(planeIndex)].get()) {
        const sl::Vector3 p = plane->localPosition();
        // The first plane slides to 0, the second stops at -kLayerStep, the third at twice that,
        // because halfPoint drops by one step per layer.
        sl::tween::LocalMove(plane, {p.x, p.y, halfPoint}, slideSpeed)->SetEase(sl::Ease::Linear);
    }
    cutaway::CutFromLayer(layerObjects, innerPlane, outerPlane, planeIndex, layers);
    StartRoutine("IENextLayer", IENextLayer());
}

sl::Routine NonARCutawayScript::IENextLayer() {
    const std::size_t i = static_cast<std::size_t>(planeIndex);
    if (interiorTextures.empty()) {
        co_await sl::WaitSeconds(slideSpeed);
    } else if (i < interiorTextures.size() && interiorTextures[i]) {
        // p is the part of the slide during which the picture grows, at its end. With p = 0.25 and
        // slideSpeed = 0.4 it waits 0.3 seconds and grows for 0.1, so the layer still takes 0.4 in
        // all.
        const float p =
            cutaway::PictureShare(planeIndex, interiorTextureScaleDist[i], halfPoint + cutaway::kLayerStep, d);
        co_await sl::WaitSeconds(slideSpeed * (1 - p));
        // Fetched again because the picture may have gone during the wait.
        if (sl::GameObject* picture = interiorTextures[i].get())
            sl::tween::Scale(picture->transform(), interiorTexturesInitScales[i], slideSpeed * p)
                ->SetEase(sl::Ease::OutCirc);
        co_await sl::WaitSeconds(slideSpeed * p);
    }
    planeIndex += 1;
    halfPoint -= cutaway::kLayerStep;
    // The last layer is not cut open: with 4 layers, planes 0, 1 and 2 slide and planeIndex ends
    // at 3.
    if (planeIndex < layers - 1) {
        AnimateCutAway();
        co_return;
    }
    isAnimating = false;
}

void NonARCutawayScript::OnCutAwayOff() {
    if (!isOpen || isAnimating) return;
    isAnimating = true;
    isOpen = false;
    ReverseAnimate();
}

void NonARCutawayScript::ReverseAnimate() {
    if (planeIndex <= 0) {
        isAnimating = false;
        return;
    }
    // planeIndex is one past the last plane opened, so a close from 3 sends plane 2 back first.
    const std::size_t below = static_cast<std::size_t>(planeIndex - 1);
    if (below < interiorTextures.size())
        if (sl::GameObject* picture = interiorTextures[below].get()) {
            // The picture shrinks for the part of the slide its distance makes of d: 0.1 of 0.25
            // is 0.4 of the time. The first picture's distance is forced to 0, so it takes the
            // whole slide instead, and a zero d is kept out of the division.
            const float share = planeIndex == 1 || d == 0 ? 1.f : std::fabs(interiorTextureScaleDist[below] / d);
            sl::tween::Scale(picture->transform(), 0.f, slideSpeed * share)->SetEase(sl::Ease::InCirc);
        }
    if (below < outerPlane.size())
        if (sl::Transform* plane = outerPlane[below].get()) {
            const sl::Vector3 p = plane->localPosition();
            sl::tween::LocalMove(plane, {p.x, p.y, -d}, slideSpeed)->SetEase(sl::Ease::Linear);
        }
    if (static_cast<std::size_t>(planeIndex) < layerObjects.size() && below < innerPlane.size())
        if (sl::CrossSection* layer = layerObjects[static_cast<std::size_t>(planeIndex)].get();
            layer && innerPlane[below])
            layer->plane = sl::Ref<sl::GameObject>(innerPlane[below]->gameObject());
    StartRoutine("IEReverseLayer", IEReverseLayer());
}

sl::Routine NonARCutawayScript::IEReverseLayer() {
    co_await sl::WaitSeconds(slideSpeed);
    planeIndex -= 1;
    halfPoint += cutaway::kLayerStep;
    if (planeIndex <= 0) {
        // Setting both to zero outright drops any rounding that the repeated additions to
        // halfPoint have left.
        planeIndex = 0;
        halfPoint = 0;
        isAnimating = false;
        co_return;
    }
    ReverseAnimate();
}

// Forgets a first tap once tapInterval has passed, counted in fixed steps.
void NonARCutawayScript::FixedUpdate() {
    if (!isTapped) return;
    tapTimer += sl::Service<sl::Time>().fixedDeltaTime;
    if (tapTimer >= tapInterval) {
        tapTimer = 0;
        isTapped = false;
    }
}

void NonARCutawayScript::FingerTap(const sl::Finger& finger) {
    if (finger.isOverGui || finger.startedOverGui) return;
    const sl::Camera* camera = sl::Camera::main();
    if (!camera) return;
    sl::RaycastHit hit;
    if (!sl::physics::Raycast(camera->ScreenPointToRay(finger.startScreenPosition), hit) || !hit.collider) return;
    // The ray may hit another body's collider, so only the one named after this object counts.
    if (hit.collider->gameObject()->name() != cutaway::kColliderPrefix + gameObject()->name()) return;
    if (isTapped && !isAnimating) {
        // The second tap of a double tap closes an open model with the reverse animation (so a
        // later double tap opens it again) and opens a closed one.
        if (isOpen) OnCutAwayOff();
        else OnCutAway();
    }
    isTapped = true;
}

void NonARCutawayScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, scaleInit, isOpen, innerPlane, outerPlane, layerObjects, isAnimating, layers, planeIndex, slideSpeed,
              interiorTextures, interiorTexturesInitScales, interiorTextureScaleDist, halfPoint, tapInterval, tapTimer,
              isTapped, d);
}

} // namespace starlume
