#pragma once
// Routes the pointer to UI elements: ray casters hit-test the rectangles of raycast-target
// graphics on enabled canvases (topmost first), then 3D colliders through the main camera; the
// hit object and its parents receive down, up, click and drag events. Keeps the current
// selection (the focused input field).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {

class Canvas;
class GameObject;

// A UI element under a point: its canvas's sorting order and its place in drawing order.
struct UiHit {
    GameObject* go;
    int sorting;
    int order;
};

class EventSystem {
public:
    void Process();

    GameObject* selected() const { return selected_.get(); }
    // The UI object under the pointer (moved there without a press), and the one held down.
    GameObject* hovered() const { return hovered_.get(); }
    GameObject* pressed() const { return pressed_.get(); }
    void SetSelected(GameObject* go);

    // Topmost UI object under a screen point that blocks the pointer, or null.
    GameObject* RaycastUI(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return RaycastUI(screen) != nullptr; }
    // Every UI object under a screen point that blocks the pointer, topmost first, into `out`
    // (cleared first), so that a control can ask whether it is among them.
    void RaycastUIAll(Vector2 screen, std::vector<GameObject*>& out) const;
    // Appends the raycast-target graphics of one root canvas under a screen point to `hits`, in
    // drawing order (a gaze click tests the canvases it was given, one after another).
    static void RaycastCanvas(Canvas* canvas, Vector2 screen, std::vector<UiHit>& hits);
    // What the pointer hits: UI first, then 3D colliders.
    GameObject* Raycast(Vector2 screen) const;

    // Pixels the pointer must move before a press becomes a drag.
    float dragThreshold = 10;
    bool physicsRaycasts = true;

    static void RegisterCanvas(Canvas* c);
    static void UnregisterCanvas(Canvas* c);
    static const std::vector<Canvas*>& Canvases();

private:
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p, Vector2 delta);
    void PointerUp(Vector2 p);

    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    // Every UI hit under `p`, in the order they were found, into hits_.
    void CollectAllHits(Vector2 p) const;
    mutable std::vector<UiHit> hits_; // kept between casts, so a cast allocates nothing
    Ref<GameObject> pressRaycast_;
    Ref<GameObject> downTarget_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragTarget_;
    bool dragging_ = false;
    PointerEventData data_;
};

// The nearest object, from go upward, with a live component of interface I.
template <typename I> I* FindHandler(GameObject* go, GameObject** owner = nullptr);

} // namespace sl
