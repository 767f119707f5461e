#include "engine/core/Component.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/services/ServiceContext.h"

namespace sl {

// ---------------------------------------------------------------------------------------------
// Registered component classes

namespace {
struct ComponentTypeTable {
    std::map<std::string_view, ComponentFactory, std::less<>> factories;
    std::vector<std::string_view> clashes;
};
// Made on first use: classes register during static initialisation, in no set order.
ComponentTypeTable& Types() {
    static ComponentTypeTable table;
    return table;
}
} // namespace

bool RegisterComponentType(std::string_view name, ComponentFactory make) {
    auto [it, added] = Types().factories.emplace(name, make);
    if (!added && it->second != make) Types().clashes.push_back(name);
    return added;
}

ComponentFactory FindComponentType(std::string_view name) {
    auto found = Types().factories.find(name);
    return found == Types().factories.end() ? nullptr : found->second;
}

std::vector<std::string_view> ComponentTypeNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, make] : Types().factories) names.push_back(name);
    return names;
}

std::vector<std::string_view> ComponentTypeNameClashes() { return Types().clashes; }

bool detail::NamedIn(std::string_view name, std::string_view list) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view part = list.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (part == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Component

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
    Lifecycle& w = Service<Lifecycle>();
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
    return Service<RoutineRunner>().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) { Service<RoutineRunner>().Stop(this, name); }
void Behaviour::StopAllRoutines() { Service<RoutineRunner>().StopAll(this); }
bool Behaviour::IsRoutineRunning(std::string_view name) const { return Service<RoutineRunner>().IsRunning(this, name); }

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
    Service<RoutineRunner>().Start(this, InvokeName(name), CallAfter(delaySeconds, std::move(fn)));
}

void Behaviour::CancelInvoke(std::string_view name) { Service<RoutineRunner>().Stop(this, InvokeName(name)); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return Service<RoutineRunner>().IsRunning(this, InvokeName(name));
}

} // namespace sl
