#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"

namespace sl {

// ---------------------------------------------------------------------------------------------
// Live components

void Lifecycle::RegisterLive(Component* c) {
    if (c->WantsUpdates() && c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(c);
    }
    if (!c->started_) QueueStart(c);
}

void Lifecycle::UnregisterLive(Component* c) {
    if (c->updateSlot_ >= 0) {
        live_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        liveDirty_ = true;
    }
    if (c->startQueued_) {
        for (auto& p : pendingStart_)
            if (p == c) p = nullptr;
        c->startQueued_ = false;
    }
    if (!iterating_) CompactLive();
}

void Lifecycle::CompactLive() {
    if (!liveDirty_) return;
    std::size_t j = 0;
    for (Component* l : live_)
        if (l) {
            l->updateSlot_ = static_cast<int>(j);
            live_[j++] = l;
        }
    live_.resize(j);
    liveDirty_ = false;
}

void Lifecycle::QueueStart(Component* c) {
    // A flag rather than a search of the list: waking a scene queues every component it has.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void Lifecycle::RunStarts() {
    // Start may enable further components; they start in this same pass.
    ++startingAll_;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->startQueued_ = false;
        pendingStart_[i] = nullptr;
        c->Start();
    }
    --startingAll_;
    std::erase(pendingStart_, nullptr);
    // Components that are queued but not live (disabled again before starting) wait.
}

void Lifecycle::RunStartsOf(const std::unordered_set<const GameObject*>& objects) {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_ || !objects.contains(c->gameObject())) continue;
        c->started_ = true;
        c->startQueued_ = false;
        pendingStart_[i] = nullptr;
        c->Start();
    }
    if (!startingAll_) std::erase(pendingStart_, nullptr); // else RunStarts skips the gaps
}

// ---------------------------------------------------------------------------------------------
// Waking and destroying

void Lifecycle::WakeScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) WakeTree(root);
}

void Lifecycle::WakeTree(GameObject* go) {
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    auto& comps = go->components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!go->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->live_ && go->activeInHierarchy() && !c->IsPendingDestroy()) {
            c->live_ = true;
            RegisterLive(c);
            c->OnEnable();
        }
    }
    auto& children = go->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) WakeTree(children[i]->gameObject());
}

void Lifecycle::QueueDestroy(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<Transform*> stack{go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->pendingDestroy_ = true;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    } else if (dynamic_cast<Transform*>(obj)) {
        return; // a transform goes with its object
    } else {
        obj->pendingDestroy_ = true;
    }
    pendingDestroy_.push_back(obj->SharedFromThisObject());
}

void Lifecycle::FlushDestroy() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& obj : batch) DestroyNow(obj.get());
    }
}

void Lifecycle::DestroyNow(Object* obj) {
    if (obj->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(go);
        return;
    }
    auto* c = static_cast<Component*>(obj);
    routines_.StopAll(c);
    if (c->live_) {
        c->live_ = false;
        UnregisterLive(c);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    TargetGone(c);
    if (GameObject* go = c->gameObject()) {
        auto keep = c->SharedFromThisObject();
        go->RemoveComponent(c);
    }
}

void Lifecycle::DestroyTree(GameObject* root) {
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : subtree) go->pendingDestroy_ = true;
    // The live list is compacted once for the whole tree, not once per component (which made
    // tearing down a scene quadratic in its size).
    ++iterating_;
    for (GameObject* go : subtree) {
        routines_.StopAllOn(go);
        for (auto& c : go->components_)
            if (c->live_) {
                c->live_ = false;
                UnregisterLive(c.get());
                c->OnDisable();
            }
    }
    if (--iterating_ == 0) CompactLive();
    for (GameObject* go : subtree)
        for (auto& c : go->components_)
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();

    Transform* t = root->transform();
    if (Transform* p = t->parent()) {
        std::erase(p->children_, t);
        t->parent_ = nullptr;
    } else if (root->scene()) {
        root->scene()->RemoveRoot(root);
    }
    std::vector<std::shared_ptr<GameObject>> owned;
    for (GameObject* go : subtree) {
        go->destroyed_ = true;
        for (auto& c : go->components_) {
            c->destroyed_ = true;
            TargetGone(c.get());
        }
        TargetGone(go);
        if (Scene* s = go->scene())
            if (auto o = s->Release(go)) owned.push_back(std::move(o));
    }
    // `owned` releases the objects here, after every handler has run.
}

void Lifecycle::DestroySceneObjects(Scene& scene) {
    // The scene keeps owning its objects while their handlers run, and lets go of all of them at
    // the end, rather than one by one (which searched its list for every object).
    scene.tearingDown_ = true;
    auto roots = scene.GetRootGameObjects();
    for (GameObject* root : roots)
        if (!root->destroyed_) DestroyTree(root);
    std::vector<std::shared_ptr<GameObject>> owned;
    std::erase_if(scene.objects_, [&owned](std::shared_ptr<GameObject>& go) {
        if (!go->destroyed_) return false; // made by a handler during the teardown: the scene keeps it
        owned.push_back(std::move(go));
        return true;
    });
    scene.tearingDown_ = false;
    // Objects of this scene queued for destruction are gone now.
    std::erase_if(pendingDestroy_, [](const std::shared_ptr<Object>& o) { return o->IsDestroyed(); });
    // `owned` releases the objects here, after every handler has run.
}

void Lifecycle::RetireSceneObjects(Scene& scene) {
    // By index: a handler may make objects, which the scene keeps (and which hear nothing).
    auto& objects = scene.objects_;
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) objects[i]->pendingDestroy_ = true;
    ++iterating_;
    for (std::size_t i = 0; i < count; ++i)
        for (auto& c : objects[i]->components_)
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
    for (std::size_t i = 0; i < count; ++i)
        for (auto& c : objects[i]->components_)
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    for (std::size_t i = 0; i < count; ++i) {
        objects[i]->destroyed_ = true;
        for (auto& c : objects[i]->components_) c->destroyed_ = true;
    }
    --iterating_;
}

} // namespace sl
