#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace sl {
namespace {
World* g_current = nullptr;
}

World::World()
    : scenes_(std::make_unique<SceneManager>()), routines_(std::make_unique<RoutineRunner>()),
      tweens_(std::make_unique<TweenManager>()), input_(std::make_unique<Input>()),
      gestures_(std::make_unique<Gestures>()), eventSystem_(std::make_unique<EventSystem>()),
      physics_(std::make_unique<PhysicsWorld>()) {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    scenes_->UnloadAll();
    FlushDestroy();
    tweens_->KillAll();
    routines_.reset();
    g_current = previous_;
}

World& World::Get() {
    assert(g_current && "no engine world exists");
    return *g_current;
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------
// Live components

void World::RegisterLive(Component* c) {
    if (c->WantsUpdates() && c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(c);
    }
    if (!c->started_) QueueStart(c);
}

void World::UnregisterLive(Component* c) {
    if (c->updateSlot_ >= 0) {
        live_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        liveDirty_ = true;
    }
    for (auto& p : pendingStart_)
        if (p == c) p = nullptr;
    if (!iterating_) CompactLive();
}

void World::CompactLive() {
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

void World::QueueStart(Component* c) {
    if (std::find(pendingStart_.begin(), pendingStart_.end(), c) == pendingStart_.end()) pendingStart_.push_back(c);
}

template <typename Fn> void World::ForEachLive(Fn&& fn) {
    ++iterating_;
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->live_) fn(c);
    }
    if (--iterating_ == 0) CompactLive();
}

void World::RunStarts() {
    // Start may enable further components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        pendingStart_[i] = nullptr;
        c->Start();
    }
    std::erase(pendingStart_, nullptr);
    // Components that are queued but not live (disabled again before starting) wait.
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::RunFixedStep() {
    float frameDelta = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    routines_->ResumeFixedStep();
    physics_->StepTriggers2D();
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
}

void World::Frame(float dt) {
    if (dt < 0) dt = 0;
    time.unscaledDeltaTime = dt;
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
    time.smoothDeltaTime = time.smoothDeltaTime == 0 ? time.deltaTime : time.smoothDeltaTime * 0.8f + time.deltaTime * 0.2f;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;

    input_->BeginFrame(time);
    Device::Shared().Update();
    if (Device::Shared().quit.isRequested()) quitRequested = true;
    onFrameStart.Raise();
    eventSystem_->Process();
    gestures_->Update();

    RunStarts();
    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= time.fixedDeltaTime && steps < 64) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        RunFixedStep();
        ++steps;
    }
    RunStarts();
    ForEachLive([](Component* c) { c->Update(); });
    routines_->ResumeAfterUpdate();
    scenes_->Update();
    tweens_->Update(time);
    ForEachLive([](Component* c) { c->LateUpdate(); });
    if (renderHook) renderHook();
    routines_->ResumeEndOfFrame();
    FlushDestroy();
    Settings::SaveShared();
    input_->EndFrame();
}

// ---------------------------------------------------------------------------------------------
// Waking and destroying

void World::WakeScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) WakeTree(root);
}

void World::WakeTree(GameObject* go) {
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

void World::QueueDestroy(Object* obj) {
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

void World::FlushDestroy() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& obj : batch) DestroyNow(obj.get());
    }
}

void World::DestroyNow(Object* obj) {
    if (obj->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(go);
        return;
    }
    auto* c = static_cast<Component*>(obj);
    routines_->StopAll(c);
    if (c->live_) {
        c->live_ = false;
        UnregisterLive(c);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    tweens_->KillTarget(c);
    if (GameObject* go = c->gameObject()) {
        auto keep = c->SharedFromThisObject();
        go->RemoveComponent(c);
    }
}

void World::DestroyTree(GameObject* root) {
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
    for (GameObject* go : subtree) {
        routines_->StopAllOn(go);
        for (auto& c : go->components_)
            if (c->live_) {
                c->live_ = false;
                UnregisterLive(c.get());
                c->OnDisable();
            }
    }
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
            tweens_->KillTarget(c.get());
        }
        tweens_->KillTarget(go);
        if (Scene* s = go->scene())
            if (auto o = s->Release(go)) owned.push_back(std::move(o));
    }
    // `owned` releases the objects here, after every handler has run.
}

void World::DestroySceneObjects(Scene& scene) {
    auto roots = scene.GetRootGameObjects();
    for (GameObject* root : roots)
        if (!root->destroyed_) DestroyTree(root);
    // Objects of this scene queued for destruction are gone now.
    std::erase_if(pendingDestroy_, [](const std::shared_ptr<Object>& o) { return o->IsDestroyed(); });
}

} // namespace sl
