#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"

namespace sl {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void ResolveYield(Yield& y) {
    const Time* time = FindService<Time>();
    if (!time) return;
    y.frame = time->frameCount;
    y.fixedStep = time->fixedStepCount;
    y.duringEndOfFrame = Service<RoutineRunner>().inEndOfFrame();
    if (y.kind == YieldKind::Seconds) y.until = time->time + y.duration;
    if (y.kind == YieldKind::SecondsRealtime) y.until = time->unscaledTime + y.duration;
}

// ---------------------------------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineId RoutineRunner::Start(Component* owner, std::string_view name, Routine routine) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    if (owner) e->alive = owner->SharedFromThisObject();
    e->name = std::string(name);
    e->handle = routine.Release();
    if (!e->handle) return {};
    Entry* raw = e.get();
    std::uint64_t id = raw->id;
    entries_.push_back(std::move(e));
    ++depth_;
    Step(*raw); // runs up to the first wait
    --depth_;
    if (depth_ == 0) Compact();
    return RoutineId{id};
}

void RoutineRunner::Kill(Entry& e) {
    e.dead = true;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = nullptr;
    }
}

void RoutineRunner::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (!e->dead && e->owner == owner && e->name == name) Kill(*e);
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (!e->dead && e->owner == owner) Kill(*e);
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAllOn(const GameObject* go) {
    for (auto& e : entries_)
        if (!e->dead && e->owner && e->owner->gameObject() == go) Kill(*e);
    if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(const Component* owner, std::string_view name) const {
    for (auto& e : entries_)
        if (!e->dead && e->owner == owner && e->name == name) return true;
    return false;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    for (auto& e : entries_)
        if (!e->dead && e->id == id) return true;
    return false;
}

std::size_t RoutineRunner::Count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineRunner::Step(Entry& e) {
    if (e.dead || !e.handle) return;
    if (e.owner && e.alive.expired()) {
        Kill(e);
        return;
    }
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done() || e.dead) {
        e.dead = true;
        e.handle.destroy();
        e.handle = nullptr;
    }
}

bool RoutineRunner::Ready(const Entry& e, Phase phase) const {
    const Yield& y = e.handle.promise().yield;
    const Time& time = Service<Time>();
    const auto frame = time.frameCount;
    switch (y.kind) {
    case YieldKind::FixedStep: return phase == Phase::FixedStep && time.fixedStepCount > y.fixedStep;
    case YieldKind::EndOfFrame: return phase == Phase::EndOfFrame && (frame > y.frame || !y.duringEndOfFrame);
    default: break;
    }
    if (phase != Phase::AfterUpdate || frame <= y.frame) return false;
    constexpr double kEpsilon = 1e-6;
    switch (y.kind) {
    case YieldKind::None:
    case YieldKind::NextFrame: return true;
    case YieldKind::Seconds: return time.time + kEpsilon >= y.until;
    case YieldKind::SecondsRealtime: return time.unscaledTime + kEpsilon >= y.until;
    case YieldKind::Until: return !y.predicate || y.predicate();
    case YieldKind::Async: return !y.operation || y.operation->isDone();
    case YieldKind::Routine: return !IsRunning(y.routineId);
    default: return false;
    }
}

void RoutineRunner::ResumePhase(Phase phase) {
    ++depth_;
    // Routines started during this phase are appended and wait for a later one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || !e.handle) continue;
        if (e.owner && e.alive.expired()) {
            Kill(e);
            continue;
        }
        if (Ready(e, phase)) Step(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineRunner::ResumeAfterUpdate() { ResumePhase(Phase::AfterUpdate); }
void RoutineRunner::ResumeFixedStep() { ResumePhase(Phase::FixedStep); }
void RoutineRunner::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    ResumePhase(Phase::EndOfFrame);
    inEndOfFrame_ = false;
}

void RoutineRunner::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

} // namespace sl
