#pragma once
// The world runs frames. World::Frame(dt) does, in order:
//   1. time, input sampling, frame-start hooks (tracking events), UI pointer events
//   2. Start of new components, then as many fixed steps of fixedDeltaTime as the accumulated
//      time allows (each: FixedUpdate, routines waiting for a fixed step, 2D trigger callbacks)
//   3. Start of components enabled since, Update
//   4. routines resuming after a frame, a wait, a condition or an async operation; delayed calls;
//      scene load and unload progress
//   5. tweens, LateUpdate
//   6. rendering by the front end (a hook), end-of-frame routines, deferred destruction
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace sl {

class Component;
class GameObject;
class Object;
class SceneManager;
class RoutineRunner;
class TweenManager;
class Input;
class Gestures;
class EventSystem;
class PhysicsWorld;
class Camera;
class Scene;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that engine objects belong to (one at a time).
    static World& Get();
    static World* Current();

    void Frame(float dt);

    // Unique per world of the process (worlds may reuse an address).
    std::uint64_t serial() const { return serial_; }

    Time time;
    Screen screen;

    SceneManager& scenes() { return *scenes_; }
    RoutineRunner& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Gestures& gestures() { return *gestures_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    PhysicsWorld& physics() { return *physics_; }

    // Raised at the start of each frame after input sampling (the tracking kit delivers here).
    Event<> onFrameStart;
    // Called where the front end draws.
    std::function<void()> renderHook;
    bool quitRequested = false;

    // --- engine internals -------------------------------------------------------------------
    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void QueueDestroy(Object* obj);
    void QueueStart(Component* c);
    // Destroys everything pending now (used when unloading scenes and by the world's teardown).
    void FlushDestroy();
    // Awake and OnEnable for the active objects of a freshly built scene, in hierarchy order.
    void WakeScene(Scene& scene);
    void WakeTree(GameObject* go);
    void DestroySceneObjects(Scene& scene);

private:
    void RunStarts();
    void CompactLive();
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* go);
    void RunFixedStep();
    template <typename Fn> void ForEachLive(Fn&& fn);

    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Gestures> gestures_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<PhysicsWorld> physics_;

    std::vector<Component*> live_;       // behaviours receiving updates; null = removed slot
    bool liveDirty_ = false;
    int iterating_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<std::shared_ptr<Object>> pendingDestroy_;
    double fixedAccumulator_ = 0;
    World* previous_ = nullptr;
    std::uint64_t serial_ = 0;
};

} // namespace sl
