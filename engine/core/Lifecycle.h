#pragma once
// The life cycle of objects and components in the live scenes: which components receive updates,
// which wait for Start, waking a freshly built scene (Awake and OnEnable in hierarchy order), and
// deferred destruction at the end of the frame (OnDisable, OnDestroy, then release).
//
// The world owns one and calls its phases from the frame; objects and scenes reach it through
// the world's service context. Things that hold per-target state elsewhere (running tweens) hear
// of every destroyed object through onTargetGone.
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace sl {

class GameObject;
class Object;
class RoutineRunner;
class Scene;

class Lifecycle {
public:
    explicit Lifecycle(RoutineRunner& routines) : routines_(routines) {}

    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(Object* obj);

    // Start of components queued since the last call; Start may enable more, started in the same pass.
    void RunStarts();
    // The same for the queued components of these objects alone, now: a part of a scene built
    // after the scene woke has started by the time its build returns, as it would have if the
    // scene had built it with the rest.
    void RunStartsOf(const std::unordered_set<const GameObject*>& objects);
    // Calls fn on every started live component; components may come and go while it runs.
    template <typename Fn> void ForEachLive(Fn&& fn) {
        ++iterating_;
        const std::size_t n = live_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            if (c && IsReady(c)) fn(c);
        }
        if (--iterating_ == 0) CompactLive();
    }

    // Destroys everything pending now (end of frame, scene unloads, the world's teardown).
    void FlushDestroy();
    // Awake and OnEnable for the active objects of a freshly built scene, in hierarchy order.
    void WakeScene(Scene& scene);
    void WakeTree(GameObject* go);
    void DestroySceneObjects(Scene& scene);
    // The end of a scene in a process that is about to exit: every component hears OnDisable and
    // OnDestroy as in DestroySceneObjects (so subscriptions and instance slots are let go) and
    // reads as destroyed, but the objects stay in memory for the process's end to reclaim, and
    // the bookkeeping of a world that goes on (the live list, routines, tweens) is skipped.
    void RetireSceneObjects(Scene& scene);

    // Called with every object and component as it is destroyed.
    std::function<void(const void* target)> onTargetGone;

private:
    static bool IsReady(const Component* c) { return c->started_ && c->live_; }
    void CompactLive();
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* go);
    void TargetGone(const void* target) {
        if (onTargetGone) onTargetGone(target);
    }

    RoutineRunner& routines_;
    std::vector<Component*> live_; // behaviours receiving updates; null = removed slot
    bool liveDirty_ = false;
    int iterating_ = 0;
    std::vector<Component*> pendingStart_;
    int startingAll_ = 0; // RunStarts is walking pendingStart_
    std::vector<std::shared_ptr<Object>> pendingDestroy_;
};

} // namespace sl
