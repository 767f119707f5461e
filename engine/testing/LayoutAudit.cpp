#include "engine/testing/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/fields/FieldQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMetrics.h"

namespace sl {
namespace {

// Screen pixels an edge may stray by: rounding of the scale and of anti-aliased corners.
constexpr float kSlack = 1.5f;

struct Box {
    float x0, y0, x1, y1;
    bool Empty() const { return x1 - x0 <= kSlack || y1 - y0 <= kSlack; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Box BoxOf(const RectTransform& rt) {
    auto c = rt.GetScreenCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector2& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

struct Element {
    const GameObject* go;
    Box box;
    int canvas;
    int order; // place in drawing order
};

bool Contains(const Box& outer, const Box& inner) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

struct Walk {
    Box screen;
    int canvas = 0;
    int order = 0;
    std::vector<Element> interactive;
    // Surfaces that take taps without being controls (panels, dims, catchers of stray taps):
    // whatever they cover, drawn before them, cannot be reached.
    std::vector<Element> covers;
    std::vector<LayoutProblem> problems;

    static bool TakesTaps(const GameObject* go) {
        for (auto* g : go->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget) return true;
        return false;
    }

    void Visit(const Transform* t, Box clip, bool parked, float alpha) {
        const GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
        if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
        for (auto* g : go->GetComponents<CanvasGroup>())
            if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (alpha <= 0) return;
        const RectTransform* rt = go->rectTransform();
        Box box = rt ? BoxOf(*rt) : clip;
        if (auto* mask = go->GetComponent<RectMask2D>(); rt && mask && mask->enabled()) clip = clip.Intersect(box);
        if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->viewport.get())
            clip = clip.Intersect(BoxOf(*scroll->viewport.get()));
        ++order;
        if (rt && !clip.Intersect(box).Empty()) Check(*go, *rt, box, clip, parked);
        // A panel (a face that is no control) wholly off the screen parks what it holds there.
        if (rt && TakesTaps(go) && !go->GetComponent<Selectable>() && box.Intersect(screen).Empty()) parked = true;
        for (const Transform* child : t->children()) Visit(child, clip, parked, alpha);
    }

    void Check(const GameObject& go, const RectTransform& rt, const Box& box, const Box& clip, bool parked) {
        auto* control = go.GetComponent<Selectable>();
        // Seen or not (a dim fading in, a clear catcher of stray taps), it takes the taps.
        if (!control && TakesTaps(&go) && ui::GroupsBlockRaycasts(&go))
            covers.push_back({&go, box.Intersect(clip), canvas, order});
        if (control && control->IsInteractable() && TakesTaps(&go) && ui::GroupsBlockRaycasts(&go) && !parked) {
            interactive.push_back({&go, box.Intersect(clip), canvas, order});
        }
        if (auto* text = go.GetComponent<Text>(); text && text->enabled() && !text->text.empty() && text->color.a > 0) {
            const float density = LayoutStack::DensityOf(rt);
            const Vector2 size = rt.size();
            TextMeasure m;
            m.text = text->text;
            m.font = text->font;
            m.fontSize = text->fontSize;
            m.bold = text->bold;
            m.wrapWidth = text->wrap ? size.x : 0;
            m.density = density;
            const Vector2 need = CurrentTextMetrics().Measure(m);
            // One pixel either way is the rounding of the raster; a text that may not wrap and is
            // cut by a mask of its own ends at its column by design.
            const float slack = 2 / std::max(0.1f, density);
            const bool clippedByDesign = !text->wrap && go.GetComponent<RectMask2D>();
            // Wrapping breaks a word that is wider than the line by itself ("Accoun-t").
            float widestWord = 0;
            if (text->wrap) {
                std::string_view rest = text->text;
                while (!rest.empty()) {
                    const std::size_t cut = rest.find_first_of(" \n");
                    TextMeasure word = m;
                    word.text = rest.substr(0, cut);
                    // A path or an address breaks where it must and still reads.
                    if (word.text.find('/') != std::string_view::npos) word.text = {};
                    word.wrapWidth = 0;
                    widestWord = std::max(widestWord, CurrentTextMetrics().Measure(word).x);
                    if (cut == std::string_view::npos) break;
                    rest.remove_prefix(cut + 1);
                }
            }
            if (need.y > size.y + slack || (!clippedByDesign && need.x > size.x + slack) ||
                widestWord > size.x + slack) {
                char detail[96];
                std::snprintf(detail, sizeof detail, "needs %.0f x %.0f, has %.0f x %.0f", need.x, need.y, size.x,
                              size.y);
                problems.push_back({"text-overflow", FullPath(&go), "", detail});
            }
        }
    }

    static std::string Describe(const Box& b) {
        char s[80];
        std::snprintf(s, sizeof s, "[%.0f, %.0f] to [%.0f, %.0f]", b.x0, b.y0, b.x1, b.y1);
        return s;
    }

    bool Covered(const Element& e) const {
        for (const Element& c : covers)
            if (c.order > e.order && !e.go->transform()->IsChildOf(c.go->transform()) && Contains(c.box, e.box))
                return true;
        return false;
    }

    // Controls under a panel or dim drawn over them are out of reach, and not looked at further.
    void DropCovered() {
        std::erase_if(interactive, [this](const Element& e) { return Covered(e); });
    }

    void OffScreen() {
        for (const Element& e : interactive) {
            const Box& b = e.box;
            if (b.x0 < screen.x0 - kSlack || b.y0 < screen.y0 - kSlack || b.x1 > screen.x1 + kSlack ||
                b.y1 > screen.y1 + kSlack)
                problems.push_back({"off-screen", FullPath(e.go), "", Describe(b)});
        }
    }

    void Overlaps() {
        for (std::size_t i = 0; i < interactive.size(); ++i)
            for (std::size_t j = i + 1; j < interactive.size(); ++j) {
                const Element& a = interactive[i];
                const Element& b = interactive[j];
                if (a.canvas != b.canvas) continue;
                if (a.go->transform()->IsChildOf(b.go->transform()) || b.go->transform()->IsChildOf(a.go->transform()))
                    continue;
                if (!a.box.Intersect(b.box).Empty())
                    problems.push_back({"overlap", FullPath(a.go), FullPath(b.go), Describe(a.box.Intersect(b.box))});
            }
    }
};

} // namespace

std::vector<LayoutProblem> AuditLayout(int screenWidth, int screenHeight) {
    Walk walk;
    walk.screen = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // In drawing order: world canvases first, then the screen's by sorting order.
    std::vector<Canvas*> roots;
    for (Canvas* c : EventSystem::Canvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        const bool aWorld = a->renderMode == RenderMode::WorldSpace, bWorld = b->renderMode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots) {
        c->FitToScreen(screenWidth, screenHeight);
        ++walk.canvas;
        const Box everywhere{-1e9f, -1e9f, 1e9f, 1e9f};
        walk.Visit(c->transform(), everywhere, false, 1);
    }
    walk.DropCovered();
    walk.OffScreen();
    walk.Overlaps();
    return walk.problems;
}

} // namespace sl
