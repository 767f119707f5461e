#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sl {

namespace {
std::vector<Canvas*>& CanvasList() {
    static std::vector<Canvas*> list;
    return list;
}
} // namespace

void EventSystem::RegisterCanvas(Canvas* c) {
    auto& l = CanvasList();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}
void EventSystem::UnregisterCanvas(Canvas* c) { std::erase(CanvasList(), c); }
const std::vector<Canvas*>& EventSystem::Canvases() { return CanvasList(); }

template <typename I> I* FindHandler(GameObject* go, GameObject** owner) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (owner) *owner = t->gameObject();
                return h;
            }
        }
    }
    return nullptr;
}

template IPointerDownHandler* FindHandler<IPointerDownHandler>(GameObject*, GameObject**);
template IPointerUpHandler* FindHandler<IPointerUpHandler>(GameObject*, GameObject**);
template IPointerClickHandler* FindHandler<IPointerClickHandler>(GameObject*, GameObject**);
template IDragHandler* FindHandler<IDragHandler>(GameObject*, GameObject**);

void EventSystem::SetSelected(GameObject* go) { selected_ = Ref<GameObject>(go); }

namespace {
void CollectHits(Transform* t, Vector2 p, int sorting, int& order, std::vector<UiHit>& hits) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    if (auto* canvas = go->GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = go->rectTransform(); rt && !rt->ContainsScreenPoint(p)) return;
    ++order;
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        auto* rt = go->rectTransform();
        if (rt && rt->ContainsScreenPoint(p) && ui::GroupsBlockRaycasts(go)) {
            hits.push_back({go, sorting, order});
            break;
        }
    }
    for (Transform* c : t->children()) CollectHits(c, p, sorting, order, hits);
}
} // namespace

void EventSystem::RaycastCanvas(Canvas* canvas, Vector2 p, std::vector<UiHit>& hits) {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    int order = 0;
    CollectHits(canvas->transform(), p, canvas->sortingOrder, order, hits);
}

void EventSystem::CollectAllHits(Vector2 p) const {
    hits_.clear();
    for (Canvas* c : CanvasList()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        int order = 0;
        CollectHits(c->transform(), p, c->sortingOrder, order, hits_);
    }
}

// Whether `a` is drawn below `b`: a lower sorting order, or earlier in the same canvas order.
static bool DrawnBelow(const UiHit& a, const UiHit& b) {
    return a.sorting != b.sorting ? a.sorting < b.sorting : a.order < b.order;
}

GameObject* EventSystem::RaycastUI(Vector2 p) const {
    CollectAllHits(p);
    if (hits_.empty()) return nullptr;
    return std::max_element(hits_.begin(), hits_.end(), DrawnBelow)->go;
}

void EventSystem::RaycastUIAll(Vector2 p, std::vector<GameObject*>& out) const {
    out.clear();
    CollectAllHits(p);
    std::sort(hits_.begin(), hits_.end(), [](const UiHit& a, const UiHit& b) { return DrawnBelow(b, a); });
    for (const UiHit& hit : hits_) out.push_back(hit.go);
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    if (GameObject* ui = RaycastUI(p)) return ui;
    if (!physicsRaycasts) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    RaycastHit hit;
    if (physics::Raycast(cam->ScreenPointToRay(p), hit)) return hit.collider->gameObject();
    return nullptr;
}

void EventSystem::Process() {
    const Screen& screen = Service<Screen>();
    for (Canvas* c : CanvasList())
        if (c->isActiveAndEnabled()) c->FitToScreen(screen.width, screen.height);
    Input& in = Service<Input>();
    Vector2 p = in.mousePosition();
    // Without a press, a pointer that moved (a mouse) marks what it is over.
    if (!in.GetMouseButton(0) && !in.GetMouseButtonUp(0) && (in.mouseDelta().x != 0 || in.mouseDelta().y != 0))
        hovered_ = Ref<GameObject>(RaycastUI(p));
    if (in.GetMouseButtonDown(0)) PointerDown(p);
    if (in.GetMouseButton(0) && (in.mouseDelta().x != 0 || in.mouseDelta().y != 0)) PointerMove(p, in.mouseDelta());
    if (in.GetMouseButtonUp(0)) PointerUp(p);
}

void EventSystem::PointerDown(Vector2 p) {
    data_ = {};
    data_.position = data_.pressPosition = p;
    GameObject* hit = Raycast(p);
    data_.pointerCurrentRaycast = hit;
    pressRaycast_ = Ref<GameObject>(hit);
    GameObject* owner = nullptr;
    IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &owner);
    downTarget_ = Ref<GameObject>(owner);
    owner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &owner);
    clickTarget_ = Ref<GameObject>(owner);
    data_.pointerPress = clickTarget_.get() ? clickTarget_.get() : downTarget_.get();
    pressed_ = Ref<GameObject>(data_.pointerPress);
    owner = nullptr;
    FindHandler<IDragHandler>(hit, &owner);
    dragTarget_ = Ref<GameObject>(owner);
    dragging_ = false;
    // A press elsewhere moves the selection away from a focused field.
    if (selected_.get() && (!hit || !hit->transform()->IsChildOf(selected_->transform()))) selected_ = nullptr;
    if (down) down->OnPointerDown(data_);
}

void EventSystem::PointerMove(Vector2 p, Vector2 delta) {
    data_.position = p;
    data_.delta = delta;
    GameObject* target = dragTarget_.get();
    if (!target) return;
    if (!dragging_ && Vector2::Distance(p, data_.pressPosition) >= dragThreshold) {
        dragging_ = true;
        data_.dragging = true;
        if (auto* b = FindHandler<IBeginDragHandler>(target)) b->OnBeginDrag(data_);
    }
    if (dragging_)
        if (auto* d = FindHandler<IDragHandler>(target)) d->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 p) {
    data_.position = p;
    if (GameObject* down = downTarget_.get())
        if (auto* u = FindHandler<IPointerUpHandler>(down)) u->OnPointerUp(data_);
    GameObject* hit = Raycast(p);
    GameObject* owner = nullptr;
    IPointerClickHandler* click = FindHandler<IPointerClickHandler>(hit, &owner);
    // A click needs the release over the pressed element and no drag in between.
    if (click && owner == clickTarget_.get() && !dragging_) click->OnPointerClick(data_);
    if (dragging_)
        if (GameObject* d = dragTarget_.get())
            if (auto* e = FindHandler<IEndDragHandler>(d)) e->OnEndDrag(data_);
    dragging_ = false;
    pressed_ = nullptr;
    downTarget_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
}

} // namespace sl
