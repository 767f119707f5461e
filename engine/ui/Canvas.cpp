#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace sl {

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::Awake() {
    const Screen& s = Service<Screen>();
    FitToScreen(s.width, s.height);
}

void Canvas::OnEnable() { EventSystem::RegisterCanvas(this); }
void Canvas::OnDisable() { EventSystem::UnregisterCanvas(this); }

void Canvas::FitToScreen(int width, int height) {
    if (!isRootCanvas()) return;
    if (renderMode == RenderMode::WorldSpace) {
        // A canvas switched to the world after it was fitted keeps the pose it is given.
        if (fittedWidth_ >= 0)
            if (auto* rt = gameObject()->rectTransform()) {
                // Only what the fit set and nobody changed since goes back.
                rt->ClearRootSize();
                if (rt->localPosition() == fittedPosition_) rt->SetLocalPosition(unfittedPosition_);
                if (rt->localRotation() == Quaternion::Identity()) rt->SetLocalRotation(unfittedRotation_);
                if (rt->localScale() == fittedScale_) rt->SetLocalScale(unfittedScale_);
            }
        fittedWidth_ = fittedHeight_ = -1;
        return;
    }
    if (width == fittedWidth_ && height == fittedHeight_ && renderMode == fittedMode_ &&
        scaleWithScreenSize == fittedScaling_ && referenceResolution == fittedReference_ &&
        matchWidthOrHeight == fittedMatch_ && minimumSize == fittedMinimum_)
        return;
    if (fittedWidth_ < 0)
        if (auto* rt = gameObject()->rectTransform()) {
            unfittedPosition_ = rt->localPosition();
            unfittedRotation_ = rt->localRotation();
            unfittedScale_ = rt->localScale();
        }
    fittedWidth_ = width;
    fittedHeight_ = height;
    fittedMode_ = renderMode;
    fittedScaling_ = scaleWithScreenSize;
    fittedReference_ = referenceResolution;
    fittedMatch_ = matchWidthOrHeight;
    fittedMinimum_ = minimumSize;
    float scale = 1;
    if (scaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        float lw = std::log2(static_cast<float>(width) / referenceResolution.x);
        float lh = std::log2(static_cast<float>(height) / referenceResolution.y);
        scale = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
        if (minimumSize.x > 0) scale = std::min(scale, static_cast<float>(width) / minimumSize.x);
        if (minimumSize.y > 0) scale = std::min(scale, static_cast<float>(height) / minimumSize.y);
    }
    scaleFactor_ = scale;
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetRootSize({static_cast<float>(width) / scale, static_cast<float>(height) / scale});
    fittedPosition_ = {width * 0.5f, height * 0.5f, 0};
    fittedScale_ = {scale, scale, scale};
    rt->SetLocalPosition(fittedPosition_);
    rt->SetLocalRotation(Quaternion::Identity());
    rt->SetLocalScale(fittedScale_);
}

void Canvas::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, renderMode, planeDistance, worldCamera, sortingOrder, drawOnTop, referenceResolution, matchWidthOrHeight,
              minimumSize);
    in.Value("scaleFactor", scaleFactor_ + 0);
}

void CanvasGroup::Inspect(Inspector& in) { SL_FIELDS(in, alpha, interactable, blocksRaycasts, ignoreParentGroups); }

namespace ui {

void Show(CanvasGroup* g) {
    if (!g) return;
    g->alpha = 1;
    g->interactable = true;
    g->blocksRaycasts = true;
}

void Hide(CanvasGroup* g) {
    if (!g) return;
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
}

bool IsShown(const CanvasGroup* g) { return g && g->alpha > 0 && g->interactable; }

template <typename Fn> static bool AllGroups(const GameObject* go, Fn&& test) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!test(g)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool GroupsAllowInteraction(const GameObject* go) {
    return AllGroups(go, [](const CanvasGroup* g) { return g->interactable; });
}

bool GroupsBlockRaycasts(const GameObject* go) {
    return AllGroups(go, [](const CanvasGroup* g) { return g->blocksRaycasts; });
}

float GroupAlpha(const GameObject* go) {
    float a = 1;
    AllGroups(go, [&a](const CanvasGroup* g) {
        a *= g->alpha;
        return true;
    });
    return a;
}

} // namespace ui
} // namespace sl
