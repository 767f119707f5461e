#pragma once
// The cutaway of a planet or Sun card: a double tap on the card's cutaway collider opens the
// body's layers one after another (slideSpeed seconds each), each layer's outer cutting plane
// sliding in and every deeper layer cut by that layer's inner plane; when all are open the
// interior legend shows and, with the info layer on, the default layer is highlighted. Another
// double tap closes the layers again in reverse order. A card deactivated in the middle (a scene
// switch, a restart) snaps closed, so that the cutaway can always be toggled again; a close forced
// during an opening stops the opening first.
#include <string>
#include <vector>

#include "ar/cutaway/LayerSteps.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Effects.h"

namespace sl {
class GameObject;
class Transform;
struct Finger;
} // namespace sl

namespace starlume {

class BloopArrayScript;
class PlanetMarkerScript;

class CutawayScript : public sl::Behaviour {
    SL_COMPONENT(CutawayScript, sl::Behaviour)
public:
    // The prefix of the name of the collider a double tap must hit, followed by the card's name.
    static constexpr const char* kColliderPrefix = cutaway::kColliderPrefix;
    // How much deeper each opened layer cuts.
    static constexpr float kLayerStep = cutaway::kLayerStep;

    sl::Ref<sl::GameObject> interiorPointers;
    bool isProjectorActive = false;
    float scaleInit = 0;
    sl::Ref<BloopArrayScript> bloopScript;
    float inSpeed = 0, outSpeed = 0; // kept for the scenes; not read
    sl::Ref<sl::GameObject> planetText;
    bool isOpen = false;
    std::vector<sl::Ref<sl::Transform>> innerPlane, outerPlane;
    std::vector<sl::Ref<sl::CrossSection>> layerObjects;
    bool isAnimating = false;
    int layers = 0;
    int planeIndex = 0;
    float slideSpeed = 0.4f;
    sl::Ref<sl::GameObject> mainModels, cutAwayMain, cutAwayModels;
    // Per layer: the picture on the cut face, or an empty slot.
    std::vector<sl::Ref<sl::GameObject>> interiorTextures;
    std::vector<sl::Vector3> interiorTexturesInitScales;
    std::vector<float> interiorTextureScaleDist;
    float halfPoint = 0;
    sl::Ref<sl::GameObject> interiorInfo;
    float tapInterval = 0.5f;
    float tapTimer = 0;
    bool isTapped = false;
    float d = 0.25f;
    sl::Ref<PlanetMarkerScript> planetMarkerScript;

    // Toggles open and closed (the tap path): only within a tap window and while idle.
    void OnActiveInterior();
    // Opens from layer 0; nothing in orbit mode, when open, or while a sequence runs.
    void OnCutAway();
    // Closes; nothing unless open. A close during an opening stops the opening and closes from
    // the layer it had reached.
    void OnCutAwayOff();
    void AnimateCutAway();
    void ReverseAnimate();
    // Highlights the default layer of the open legend.
    void GetDefaultInterior();
    void FingerTap(const sl::Finger& finger);
    // Fades a sprite's alpha to 0.25 over 0.4 s.
    void FadeIn(sl::GameObject* sprite);

    // The planet marker's view of it.
    bool IsOpen() const { return isOpen; }
    bool IsAnimating() const { return isAnimating; }
    void SetAnimating(bool animating) { isAnimating = animating; }
    void RevertColors();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IELateStart();
    sl::Routine IENextLayer();
    sl::Routine IEReverseLayer();
    // The number of layers the arrays can carry: `layers`, at most one per layer object.
    int LayerCount() const;
    // Share of a layer step (0 to 1) given to the picture's growth or shrinking.
    float PictureShare(int layer, float depth) const;
    void ShowClosedModel();
    // Puts every plane, picture and flag back to the closed state at once.
    void SnapClosed();
    void SetGridProjector(bool shown);

    sl::Connection taps_;
};

} // namespace starlume
