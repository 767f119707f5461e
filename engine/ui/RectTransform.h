#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle. Its
// local x and y follow from the anchored position, anchors and pivot; layout is recomputed when
// any of them, or the parent's size, changes. Moving the local position directly (a tween does)
// moves the anchored position with it, so the next layout keeps the move.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"

namespace sl {

class RectTransform : public Transform {
    SL_COMPONENT(RectTransform, Transform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    // Stretches over the whole parent.
    void Stretch();

    // Size and rectangle in local space (relative to the pivot).
    Vector2 size() const;
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Corners on the screen, through the element's canvas.
    std::array<Vector2, 4> GetScreenCorners() const;
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 p) const;

    // Set by a root canvas to fill the screen.
    void SetRootSize(Vector2 size);
    // A canvas placed in the world again: its size follows its own size delta.
    void ClearRootSize();
    void Inspect(Inspector& in) override;
    void OnPlaced() override { Relayout(); }
    void OnParentChanged() override { RelayoutInNewParent(); }
    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    // Places this element in its parent's rectangle again, then its children.
    void Relayout();
    // After a change of parent: the anchored position is kept, whatever the move did to the
    // local position.
    void RelayoutInNewParent();

private:
    void RelayoutChildren();
    // True when the local position was set from outside since the last layout.
    bool MovedDirectly() const;
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    bool isRoot_ = false;
    Vector2 rootSize_;
    // Where the last layout put the element, and its anchor reference point then.
    bool placed_ = false;
    Vector2 laidOut_, reference_;
};

} // namespace sl
