#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace sl {

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* p = parent() ? parent()->AsRect() : nullptr) return p->size();
    return {0, 0};
}

Vector2 RectTransform::ParentPivot() const {
    if (const RectTransform* p = parent() ? parent()->AsRect() : nullptr) return p->pivot();
    return {0.5f, 0.5f};
}

Vector2 RectTransform::size() const {
    if (isRoot_) return rootSize_;
    Vector2 ps = ParentSize();
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

bool RectTransform::MovedDirectly() const {
    const Vector3 lp = localPosition();
    return placed_ && (lp.x != laidOut_.x || lp.y != laidOut_.y);
}

Vector2 RectTransform::anchoredPosition() const {
    if (!MovedDirectly()) return anchoredPosition_;
    const Vector3 lp = localPosition();
    return {lp.x - reference_.x, lp.y - reference_.y};
}

void RectTransform::Relayout() {
    if (isRoot_ || !parent() || !parent()->AsRect()) {
        RelayoutChildren();
        return;
    }
    anchoredPosition_ = anchoredPosition();
    Vector2 ps = ParentSize();
    Vector2 pp = ParentPivot();
    // Anchor reference point in the parent's local space (the parent's pivot is its origin).
    Vector2 aMin{ps.x * (anchorMin_.x - pp.x), ps.y * (anchorMin_.y - pp.y)};
    Vector2 aMax{ps.x * (anchorMax_.x - pp.x), ps.y * (anchorMax_.y - pp.y)};
    Vector2 ref{aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
    Vector3 lp = localPosition();
    Vector2 target = ref + anchoredPosition_;
    if (lp.x != target.x || lp.y != target.y) SetLocalPosition({target.x, target.y, lp.z});
    placed_ = true;
    laidOut_ = target;
    reference_ = ref;
    RelayoutChildren();
}

void RectTransform::RelayoutInNewParent() {
    placed_ = false;
    Relayout();
}

void RectTransform::RelayoutChildren() {
    for (Transform* c : children())
        if (RectTransform* r = c->AsRect()) r->Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Relayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Relayout();
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    anchorMin_ = mn;
    anchorMax_ = mx;
    Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    placed_ = false; // the new value wins over any direct move
    Relayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Relayout();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Relayout();
}
void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    placed_ = false;
    Relayout();
}

void RectTransform::SetRootSize(Vector2 s) {
    if (isRoot_ && rootSize_ == s) return;
    isRoot_ = true;
    rootSize_ = s;
    RelayoutChildren();
}

void RectTransform::ClearRootSize() {
    if (!isRoot_) return;
    isRoot_ = false;
    Relayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.y + r.height, 0}),
            m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint3x4({r.x + r.width, r.y, 0})};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    auto w = GetWorldCorners();
    Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    std::array<Vector2, 4> out;
    if (root && root->renderMode == RenderMode::WorldSpace) {
        Camera* cam = root->worldCamera.get() ? root->worldCamera.get() : Camera::main();
        for (int i = 0; i < 4; ++i) {
            Vector3 s = cam ? cam->WorldToScreenPoint(w[static_cast<std::size_t>(i)]) : w[static_cast<std::size_t>(i)];
            out[static_cast<std::size_t>(i)] = {s.x, s.y};
        }
    } else {
        // Screen-space canvases lay their root out in screen pixels.
        for (std::size_t i = 0; i < 4; ++i) out[i] = {w[i].x, w[i].y};
    }
    return out;
}

Vector2 RectTransform::ScreenCenter() const {
    auto c = GetScreenCorners();
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    auto c = GetScreenCorners();
    // A rectangle scaled to nothing (a badge shrunk away, say) covers no point; without this the
    // edge test below, with every cross product 0, would call every point inside.
    const float area = (c[2].x - c[0].x) * (c[3].y - c[1].y) - (c[3].x - c[1].x) * (c[2].y - c[0].y);
    if (area == 0) return false;
    // Inside a convex quad: the point is on the same side of all four edges.
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        Vector2 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

void RectTransform::Inspect(Inspector& in) {
    Transform::Inspect(in);
    in.Property("anchorMin", anchorMin_, [this](Vector2 v) { SetAnchorMin(v); });
    in.Property("anchorMax", anchorMax_, [this](Vector2 v) { SetAnchorMax(v); });
    in.Property("anchoredPosition", anchoredPosition(), [this](Vector2 v) { SetAnchoredPosition(v); });
    in.Property("sizeDelta", sizeDelta_, [this](Vector2 v) { SetSizeDelta(v); });
    in.Property("pivot", pivot_, [this](Vector2 v) { SetPivot(v); });
    in.Value("size", size());
}

} // namespace sl
