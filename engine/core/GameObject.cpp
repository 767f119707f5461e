#include "engine/core/GameObject.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceContext.h"

namespace sl {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : Service<SceneManager>().activeScene();
    if (!scene) scene = Service<SceneManager>().CreateScene("Untitled");
    return CreateIn(*scene, std::move(name), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : Service<SceneManager>().activeScene();
    if (!scene) scene = Service<SceneManager>().CreateScene("Untitled");
    return CreateIn(*scene, std::move(name), parent, true);
}

namespace {
// The UI layer registers its rectangle transform by name; objects of UI are made with it.
std::shared_ptr<Transform> MakeRectTransform() {
    ComponentFactory make = FindComponentType("RectTransform");
    if (!make) {
        std::fputs("starlume: a UI object was made, but the UI layer's RectTransform is not linked\n", stderr);
        std::abort();
    }
    return std::static_pointer_cast<Transform>(make());
}
} // namespace

GameObject* GameObject::CreateIn(Scene& scene, std::string name, Transform* parent, bool rect) {
    std::shared_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    raw->scene_ = &scene;
    std::shared_ptr<Transform> t = rect ? MakeRectTransform() : std::make_shared<Transform>();
    t->gameObject_ = raw;
    t->awoken_ = true;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    scene.Adopt(go);
    if (parent) {
        parent->children_.push_back(raw->transform_);
        raw->transform_->parent_ = parent;
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        scene.AddRoot(raw);
    }
    raw->transform_->OnPlaced();
    return raw;
}

GameObject::~GameObject() = default;

RectTransform* GameObject::rectTransform() const { return transform_->AsRect(); }

void GameObject::Attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (scene_ && scene_->isLive() && activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->live_ && activeInHierarchy_ && !raw->IsPendingDestroy()) {
            raw->live_ = true;
            Service<Lifecycle>().RegisterLive(raw);
            raw->OnEnable();
        }
    } else if (scene_ && scene_->buildingParts_) {
        scene_->NoteGrown(this); // woken with the part
    }
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    ComponentFactory make = FindComponentType(typeName);
    std::shared_ptr<Component> c = make ? make() : nullptr;
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    std::erase_if(components_, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->IsPendingDestroy() && c->IsA(typeName)) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // First settle the flags of the whole subtree, then run the handlers, so that every handler
    // sees the final activeInHierarchy of its neighbours.
    std::vector<GameObject*> changed;
    CollectChanged(this, parentActive, changed);
    if (!scene_ || !scene_->isLive()) return;
    Lifecycle& w = Service<Lifecycle>();
    RoutineRunner& routines = Service<RoutineRunner>();
    for (GameObject* go : changed) {
        if (go->IsPendingDestroy()) continue;
        if (go->activeInHierarchy_) {
            for (std::size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (!go->activeInHierarchy_) break;
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->live_ && go->activeInHierarchy_ && !c->IsPendingDestroy()) {
                    c->live_ = true;
                    w.RegisterLive(c);
                    c->OnEnable();
                }
            }
        } else {
            routines.StopAllOn(go);
            for (std::size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->live_) {
                    c->live_ = false;
                    w.UnregisterLive(c);
                    c->OnDisable();
                }
            }
        }
    }
}

void GameObject::CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && go->activeSelf_;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        changed.push_back(go);
    }
    for (Transform* child : go->transform_->children()) CollectChanged(child->gameObject(), now, changed);
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (const Transform* t = transform_; t; t = t->parent()) chain.push_back(t->gameObject());
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name();
    }
    return out;
}

void Destroy(Object* obj) {
    if (!obj || obj->IsPendingDestroy()) return;
    Service<Lifecycle>().QueueDestroy(obj);
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds <= 0) return Destroy(obj);
    Ref<Object> ref(obj);
    // A delayed destroy outlives the caller, so it runs as a world-owned routine.
    struct Local {
        static Routine Later(double delay, Ref<Object> target) {
            co_await WaitSeconds(delay);
            if (Object* o = target.get()) Destroy(o);
        }
    };
    Service<RoutineRunner>().Start(nullptr, "Destroy", Local::Later(delaySeconds, ref));
}

} // namespace sl
