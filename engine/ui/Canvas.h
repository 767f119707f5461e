#pragma once
// Canvases hold UI. A screen-space canvas lays its root out over the screen in pixels, scaled
// from a reference resolution; a world-space canvas is placed in the scene like any object.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sl {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
    SL_COMPONENT(Canvas, Component)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // A world-space canvas drawn over the scene, never hidden behind what stands nearer (a
    // viewer's reticle far out in front of its camera).
    bool drawOnTop = false;
    // Scaling of screen-space canvases with the screen size.
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // The smallest root size, in canvas units, a layout is made for: on a window too narrow or
    // too short for it (a portrait window, say) the canvas scales down further so that it fits.
    // Zero on an axis: no floor on that axis.
    Vector2 minimumSize{0, 0};

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    float scaleFactor() const { return scaleFactor_; }
    // Fits a root screen-space canvas to the screen; called by the event system each frame.
    void FitToScreen(int width, int height);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    float scaleFactor_ = 1;
    // What the last fit was made for; a change of any of these fits again.
    int fittedWidth_ = -1, fittedHeight_ = -1;
    RenderMode fittedMode_ = RenderMode::ScreenSpaceOverlay;
    bool fittedScaling_ = true;
    Vector2 fittedReference_;
    float fittedMatch_ = 0.5f;
    Vector2 fittedMinimum_;
    // The pose the object had before the first fit, given back if it moves into the world.
    Vector3 unfittedPosition_, unfittedScale_{1, 1, 1};
    Quaternion unfittedRotation_;
    Vector3 fittedPosition_, fittedScale_;
};

// Opacity and interaction of a UI group and everything below it.
class CanvasGroup : public Component {
    SL_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Inspect(Inspector& in) override;
};

// Clips everything below its object to its rectangle: children are drawn, and take pointer
// events, only inside it. A panel collapsed to no height shows and catches nothing.
class RectMask2D : public Behaviour {
    SL_COMPONENT(RectMask2D, Behaviour)
};

namespace ui {
// Show: opacity 1, interactable, blocking input. Hide: opacity 0, not interactable, letting
// input through.
void Show(CanvasGroup* group);
void Hide(CanvasGroup* group);
bool IsShown(const CanvasGroup* group);
// Whether the groups above an object allow interaction / raycasts, and their combined opacity.
bool GroupsAllowInteraction(const GameObject* go);
bool GroupsBlockRaycasts(const GameObject* go);
float GroupAlpha(const GameObject* go);
} // namespace ui

} // namespace sl
