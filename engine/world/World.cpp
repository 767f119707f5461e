/*
 * Builds the engine's services for one session, drives them frame by frame and takes them down.
 * Constructing a world makes it and its service context current and remembers the ones before;
 * both ways of ending it put those back, so worlds have to end in the reverse order of their
 * making. Frame first advances the clock, which the later phases read, and calls RunFixedStep for
 * the time saved up in fixedAccumulator_.
 */
#include "engine/world/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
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

World::World() {
    previousContext_ = ServiceContext::MakeCurrent(&services_);
    previous_ = std::exchange(current_, this);
    services_.Provide<World>(this);
    services_.Provide<Time>(&time);
    services_.Provide<Screen>(&screen);
    // Installed in this order so that teardown (newest first) ends routines before anything
    // they may hold on to, and keeps the scenes until last.
    scenes_ = &services_.Emplace<SceneManager>();
    physics_ = &services_.Emplace<PhysicsWorld>();
    eventSystem_ = &services_.Emplace<EventSystem>();
    gestures_ = &services_.Emplace<Gestures>();
    input_ = &services_.Emplace<Input>();
    tweens_ = &services_.Emplace<TweenManager>();
    routines_ = &services_.Emplace<RoutineRunner>();
    lifecycle_ = &services_.Emplace<Lifecycle>(*routines_);
    // The hook holds a plain pointer to the tweens; the lifecycle is installed after them, so it
    // goes first at teardown.
    lifecycle_->onTargetGone = [tweens = tweens_](const void* target) { tweens->KillTarget(target); };
    gestures_->isOverUi = [events = eventSystem_](Vector2 p) { return events->IsPointerOverUI(p); };
}

World::~World() {
    // Handlers run by the unloading and by the destruction flush may still use services, so both
    // come before Clear.
    scenes_->UnloadAll();
    lifecycle_->FlushDestroy();
    tweens_->KillAll();
    // The program's services go first (newest first), then the engine's machinery.
    services_.Clear();
    ServiceContext::MakeCurrent(previousContext_);
    current_ = previous_;
}

void World::ExitProcess(int code, const std::function<void()>& afterServices) {
    for (auto& scene : scenes_->RetireAll()) (void)scene.release(); // reclaimed with the process
    lifecycle_->FlushDestroy();
    tweens_->KillAll();
    services_.Clear();
    ServiceContext::MakeCurrent(previousContext_);
    current_ = previous_;
    if (afterServices) afterServices();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::RunFixedStep() {
    // deltaTime is lent to the fixed step: code run from here reads fixedDeltaTime through it, and
    // the frame's own value is put back at the end.
    float frameDelta = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    lifecycle_->ForEachLive([](Component* c) { c->FixedUpdate(); });
    routines_->ResumeFixedStep();
    physics_->StepTriggers2D();
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
}

void World::Frame(float dt) {
    if (dt < 0) dt = 0;
    time.unscaledDeltaTime = dt;
    // The cap comes before the scale: with dt 0.5, a maximum of 0.1 and timeScale 2, deltaTime is
    // 0.2, while unscaledDeltaTime keeps 0.5.
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
    time.smoothDeltaTime =
        time.smoothDeltaTime == 0 ? time.deltaTime : time.smoothDeltaTime * 0.8f + time.deltaTime * 0.2f;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;

    input_->BeginFrame(time);
    Device::Shared().Update();
    if (Device::Shared().quit.isRequested()) quitRequested = true;
    onFrameStart.Raise();
    eventSystem_->Process();
    gestures_->Update();

    lifecycle_->RunStarts();
    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    // With fixedDeltaTime 0.02 and 0.05 saved up, two steps run and 0.01 waits for the next frame.
    // The tolerance lets a sum that rounding left just short of a step still count, and the limit
    // of 64 bounds one frame's work.
    while (fixedAccumulator_ + 1e-9 >= time.fixedDeltaTime && steps < 64) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        RunFixedStep();
        ++steps;
    }
    lifecycle_->RunStarts();
    lifecycle_->ForEachLive([](Component* c) { c->Update(); });
    routines_->ResumeAfterUpdate();
    scenes_->Update();
    tweens_->Update(time);
    lifecycle_->ForEachLive([](Component* c) { c->LateUpdate(); });
    if (renderHook) renderHook();
    routines_->ResumeEndOfFrame();
    lifecycle_->FlushDestroy();
    Settings::SaveShared();
    input_->EndFrame();
}

} // namespace sl
