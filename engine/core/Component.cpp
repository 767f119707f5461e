#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/World.h"

namespace sl {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!gameObject_ || !gameObject_->scene() || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& w = World::Get();
    if (e && !live_ && !IsPendingDestroy()) {
        live_ = true;
        w.RegisterLive(this);
        OnEnable();
    } else if (!e && live_) {
        live_ = false;
        w.UnregisterLive(this);
        OnDisable();
    }
}

// ---------------------------------------------------------------------------------------------
// Behaviour: routines and delayed calls

RoutineId Behaviour::StartRoutine(std::string_view name, Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsPendingDestroy()) {
        // As engines do: a routine cannot start on an inactive object.
        return {};
    }
    return World::Get().routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) { World::Get().routines().Stop(this, name); }
void Behaviour::StopAllRoutines() { World::Get().routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(std::string_view name) const { return World::Get().routines().IsRunning(this, name); }

namespace {
constexpr std::string_view kInvokePrefix = "\x01invoke:";

Routine CallAfter(double delay, std::function<void()> fn) {
    co_await WaitSeconds(delay);
    fn();
}

std::string InvokeName(std::string_view name) {
    std::string s(kInvokePrefix);
    s += name;
    return s;
}
} // namespace

void Behaviour::Invoke(std::string_view name, double delaySeconds, std::function<void()> fn) {
    World::Get().routines().Start(this, InvokeName(name), CallAfter(delaySeconds, std::move(fn)));
}

void Behaviour::CancelInvoke(std::string_view name) { World::Get().routines().Stop(this, InvokeName(name)); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return World::Get().routines().IsRunning(this, InvokeName(name));
}

} // namespace sl
