#pragma once
// A body model opened layer by layer in a card-free scene: enabled, it opens by itself, one layer
// every slideSpeed seconds, each layer's picture growing as its cut deepens; a double tap on its
// cutaway collider closes it layer by layer in reverse (pictures shrinking) and opens it again.
// The layered model and the steps of an opening are the card cutaway's (ar/cutaway/LayeredModel.h
// and LayerSteps.h); the pictures on the cut faces, where a scene has them, are given per layer in
// interiorTextures.
#include <vector>

#include "ar/cutaway/LayerSteps.h"
#include "ar/cutaway/LayeredModel.h"
#include "engine/core/Component.h"
#include "engine/input/Gestures.h"

namespace starlume {

class NonARCutawayScript : public sl::Behaviour {
    SL_COMPONENT(NonARCutawayScript, sl::Behaviour)
public:
    float scaleInit = 0;
    bool isOpen = false;
    std::vector<sl::Ref<sl::Transform>> innerPlane, outerPlane;
    std::vector<sl::Ref<sl::CrossSection>> layerObjects;
    bool isAnimating = false;
    int layers = 0;
    int planeIndex = 0;
    float slideSpeed = 0.4f;
    std::vector<sl::Ref<sl::GameObject>> interiorTextures;
    std::vector<sl::Vector3> interiorTexturesInitScales;
    std::vector<float> interiorTextureScaleDist;
    float halfPoint = 0;
    float tapInterval = 0.5f;
    float tapTimer = 0;
    bool isTapped = false;
    float d = 0.25f;

    // Takes the layered model's planes and layers.
    void Use(const cutaway::LayeredModel& model);

    void OnCutAway();
    void AnimateCutAway();
    void OnCutAwayOff();
    void ReverseAnimate();
    void FingerTap(const sl::Finger& finger);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Prepare();
    sl::Routine IENextLayer();
    sl::Routine IEReverseLayer();
    sl::Connection tap_;
    bool scalesRecorded_ = false;
};

} // namespace starlume
