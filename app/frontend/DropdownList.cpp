#include "app/frontend/DropdownList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace starlume::frontend {
namespace {

void Collect(sl::Transform* t, std::vector<sl::Dropdown*>& out) {
    sl::GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    if (auto* d = go->GetComponent<sl::Dropdown>(); d && d->enabled() && d->expanded()) out.push_back(d);
    for (sl::Transform* c : t->children()) Collect(c, out);
}

} // namespace

std::vector<sl::Rect> DropdownEntryRects(const sl::Dropdown& dropdown) {
    std::vector<sl::Rect> rects;
    auto* rt = dropdown.gameObject()->rectTransform();
    if (!rt) return rects;
    auto c = rt->GetScreenCorners();
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float h = maxY - minY;
    for (std::size_t i = 0; i < dropdown.options.size(); ++i)
        rects.push_back({minX, minY - h * static_cast<float>(i + 1), maxX - minX, h});
    return rects;
}

std::vector<sl::Dropdown*> ExpandedDropdowns() {
    std::vector<sl::Dropdown*> out;
    for (sl::Canvas* canvas : sl::EventSystem::Canvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) Collect(canvas->transform(), out);
    return out;
}

DropdownPress PressOnDropdownLists(sl::Vector2 screen) {
    DropdownPress result;
    for (sl::Dropdown* d : ExpandedDropdowns()) {
        auto rects = DropdownEntryRects(*d);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].Contains(screen)) {
                d->Choose(static_cast<int>(i));
                result.consumed = true;
                return result;
            }
        // A click on the open control reaches it and closes the list there.
        auto* rt = d->gameObject()->rectTransform();
        if (!rt || !rt->ContainsScreenPoint(screen)) d->Hide();
    }
    return result;
}

} // namespace starlume::frontend
