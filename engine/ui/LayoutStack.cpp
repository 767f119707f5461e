#include "engine/ui/LayoutStack.h"

#include <algorithm>
#include <functional>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace sl {

namespace {
// Texts of world-space canvases are drawn at this many pixels per canvas unit (the front end's).
constexpr float kWorldDensity = 2;

std::size_t Mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

std::size_t Bits(float f) { return std::hash<float>{}(f); }

bool StretchesVertically(const RectTransform& r) { return r.anchorMin().y == 0 && r.anchorMax().y == 1; }
} // namespace

float LayoutStack::DensityOf(const RectTransform& rect) {
    Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root) return 1;
    return root->renderMode == RenderMode::WorldSpace ? kWorldDensity : root->scaleFactor();
}

float LayoutStack::TextHeight(const Text& text, float width, float density) {
    if (text.text.empty()) return 0;
    TextMeasure m;
    m.text = text.text;
    m.font = text.font;
    m.fontSize = text.fontSize;
    m.bold = text.bold;
    m.wrapWidth = text.wrap ? width : 0;
    m.density = density;
    return CurrentTextMetrics().Measure(m).y;
}

std::size_t LayoutStack::Signature() const {
    std::size_t h = Bits(DensityOf(*gameObject()->rectTransform()));
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        h = Mix(h, go->activeSelf() ? 1 : 2);
        if (!go->activeSelf()) continue;
        if (RectTransform* r = c->AsRect()) {
            h = Mix(h, Bits(r->size().x));
            if (auto* nested = go->GetComponent<LayoutStack>(); nested && nested->fitHeight)
                h = Mix(h, Bits(r->size().y));
        }
        if (auto* t = go->GetComponent<Text>()) h = Mix(h, std::hash<std::string>{}(t->text));
        for (Transform* g : c->children())
            if (auto* t = g->gameObject()->GetComponent<Text>(); t && g->gameObject()->activeSelf())
                h = Mix(h, std::hash<std::string>{}(t->text));
    }
    return h;
}

float LayoutStack::NeededHeight(RectTransform& child, std::size_t index, float density) {
    if (minimumHeights_.size() <= index) minimumHeights_.resize(index + 1, -1);
    float& minimum = minimumHeights_[index];
    if (minimum < 0) minimum = child.size().y;
    float need = minimum;
    if (auto* nested = child.gameObject()->GetComponent<LayoutStack>(); nested && nested->fitHeight)
        need = child.size().y;
    const float width = child.size().x;
    if (auto* t = child.gameObject()->GetComponent<Text>()) need = std::max(need, TextHeight(*t, width, density));
    for (Transform* g : child.children()) {
        RectTransform* r = g->AsRect();
        auto* t = g->gameObject()->GetComponent<Text>();
        if (!r || !t || !g->gameObject()->activeSelf() || !StretchesVertically(*r)) continue;
        need = std::max(need, TextHeight(*t, r->size().x, density) - r->sizeDelta().y);
    }
    return need;
}

void LayoutStack::Relayout() {
    RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    const float density = DensityOf(*self);
    float cursor = paddingTop;
    std::size_t index = 0;
    bool first = true;
    for (Transform* c : transform()->children()) {
        RectTransform* r = c->AsRect();
        const std::size_t i = index++;
        // A child with a canvas of its own is a layer placed apart (a side list beside a panel).
        if (!r || !c->gameObject()->activeSelf() || c->gameObject()->GetComponent<Canvas>()) continue;
        if (!first) cursor += spacing;
        first = false;
        const float height = NeededHeight(*r, i, density);
        r->SetAnchors({r->anchorMin().x, 1}, {r->anchorMax().x, 1});
        r->SetPivot({r->pivot().x, 1});
        r->SetSizeDelta({r->sizeDelta().x, height});
        r->SetAnchoredPosition({r->anchoredPosition().x, -cursor});
        cursor += height;
    }
    if (fitHeight) {
        const float height = cursor + paddingBottom;
        if (self->anchorMin().y == self->anchorMax().y) self->SetSizeDelta({self->sizeDelta().x, height});
    }
    laidOut_ = Signature();
}

void LayoutStack::LateUpdate() {
    if (Signature() != laidOut_) Relayout();
}

void LayoutStack::Inspect(Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, paddingTop, paddingBottom, spacing, fitHeight);
}

} // namespace sl
