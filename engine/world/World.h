#pragma once
// The world runs frames and owns everything that lives for a session: its service context, with
// the engine's machinery (scenes, object life cycle, routines, tweens, input, gestures, UI events,
// physics, the clock and screen) and the services the program installs (tracking kit, hosted
// services, device, settings, clips, random source). World::Frame(dt) does, in order:
//   1. time, input sampling, device answers, frame-start hooks (tracking events, hosted
//      services), UI pointer events, gestures
//   2. Start of new components, then as many fixed steps of fixedDeltaTime as the accumulated
//      time allows (each: FixedUpdate, routines waiting for a fixed step, 2D trigger callbacks)
//   3. Start of components enabled since, Update
//   4. routines resuming after a frame, a wait, a condition or an async operation; delayed calls;
//      scene load and unload progress
//   5. tweens, LateUpdate
//   6. rendering by the front end (a hook), end-of-frame routines, deferred destruction, the
//      settings saved when they changed
//
// The newest live world is the current one; code below the world reaches its services with
// sl::Service<T>() (engine/services/ServiceContext.h). Tearing a world down unloads its scenes first,
// then destroys the installed services newest first, then the engine's own machinery.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceContext.h"

namespace sl {

class Lifecycle;
class SceneManager;
class RoutineRunner;
class TweenManager;
class Input;
class Gestures;
class EventSystem;
class PhysicsWorld;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world (the newest that is alive).
    static World& Get() { return *current_; }
    static World* Current() { return current_; }

    void Frame(float dt);

    // Ends the process with `code`. The world goes as when it is destroyed: its scenes' handlers
    // run (OnDisable, OnDestroy) and then its services, newest first (settings saved, threads
    // joined). Then `afterServices` runs (what the program made before the world, such as an
    // in-process server, stops there), the standard streams are flushed, and the process exits
    // without releasing the scenes' objects one by one or running static destructors: the
    // system reclaims that memory at once, and nothing in it waits to be written.
    [[noreturn]] void ExitProcess(int code, const std::function<void()>& afterServices = {});

    Time time;
    Screen screen;

    ServiceContext& services() { return services_; }
    SceneManager& scenes() { return *scenes_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    RoutineRunner& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Gestures& gestures() { return *gestures_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    PhysicsWorld& physics() { return *physics_; }

    // Raised at the start of each frame after input sampling (the tracking kit and the hosted
    // services deliver here).
    Event<> onFrameStart;
    // Called where the front end draws.
    std::function<void()> renderHook;
    bool quitRequested = false;

private:
    void RunFixedStep();

    // The engine's machinery is installed first, so it outlives the services installed later.
    ServiceContext services_;
    RoutineRunner* routines_ = nullptr;
    Lifecycle* lifecycle_ = nullptr;
    SceneManager* scenes_ = nullptr;
    TweenManager* tweens_ = nullptr;
    Input* input_ = nullptr;
    Gestures* gestures_ = nullptr;
    EventSystem* eventSystem_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    double fixedAccumulator_ = 0;
    ServiceContext* previousContext_ = nullptr;
    World* previous_ = nullptr;
    inline static World* current_ = nullptr;
};

} // namespace sl
