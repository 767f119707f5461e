#pragma once
// Components: behaviour attached to a GameObject, with the engine's life-cycle handlers.
//
// Life cycle: Awake (once, when the object is first active in a live scene), OnEnable (each time
// the component becomes enabled and its object active), Start (once, before its first Update or
// FixedUpdate), then Update / FixedUpdate / LateUpdate every frame or physics step while enabled and
// active, OnDisable when that stops, OnDestroy when it is destroyed.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h" // components keep their subscriptions as sl::Connection members
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sl {

class GameObject;
class Transform;
class Inspector;
class Collider2D;

// Declares the class name used by scripts and dumps, and registers the class by that name so that
// a component can be added by name (GameObject::AddComponentByName). A component is found by its
// own class name, the name of any of its bases, or the name of an interface it lists after its
// base: SL_COMPONENT(PlanetMarkerScript, sl::Behaviour, IMarkerScript).
#define SL_COMPONENT(ClassName, BaseClass, ...)                                                                        \
public:                                                                                                                \
    using Base = BaseClass;                                                                                            \
    static constexpr std::string_view kTypeName = #ClassName;                                                          \
    std::string_view TypeName() const override { return kTypeName; }                                                   \
    bool IsA(std::string_view n) const override {                                                                      \
        return n == kTypeName || ::sl::detail::NamedIn(n, #__VA_ARGS__) || BaseClass::IsA(n);                          \
    }                                                                                                                  \
    static std::shared_ptr<::sl::Component> CreateInstance() { return ::sl::detail::MakeComponent<ClassName>(); }      \
    /* emitted (and run) in every file that sees the class, even where nothing names it */                             \
    [[gnu::used]] inline static const bool kTypeRegistered = ::sl::RegisterComponentType(kTypeName, &CreateInstance);  \
                                                                                                                       \
private:

class Component;
using ComponentFactory = std::shared_ptr<Component> (*)();
// Registers a component class by name (SL_COMPONENT does this); the first class of a name wins.
bool RegisterComponentType(std::string_view name, ComponentFactory make);
// The factory of a registered class, or null.
ComponentFactory FindComponentType(std::string_view name);
// Every registered class name, sorted; and the names that two classes claimed.
std::vector<std::string_view> ComponentTypeNames();
std::vector<std::string_view> ComponentTypeNameClashes();

namespace detail {
// True when `name` is one of the comma-separated names in `list`.
bool NamedIn(std::string_view name, std::string_view list);
template <typename T> std::shared_ptr<Component> MakeComponent() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) return nullptr;
    else return std::make_shared<T>();
}
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // A component is called by its object's name, as in the scene.
    const std::string& name() const override;
    Transform* transform() const;
    const std::string& tag() const;

    virtual std::string_view TypeName() const { return "Component"; }
    virtual bool IsA(std::string_view n) const { return n == "Component"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lists the component's inspectable fields (name -> value; references by path).
    virtual void Inspect(Inspector&) {}

    // Life-cycle handlers.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // 2D trigger callbacks between overlapping 2D colliders (one of them a trigger).
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Whether the world calls Update, FixedUpdate and LateUpdate on it (behaviours do).
    virtual bool WantsUpdates() const { return false; }

    template <typename T> T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not yet
    int updateSlot_ = -1; // index in the world's update list
    bool startQueued_ = false; // in the world's list of components waiting for Start
};

// A component with per-frame handlers, stepwise routines and delayed calls.
class Behaviour : public Component {
public:
    std::string_view TypeName() const override { return "Behaviour"; }
    bool IsA(std::string_view n) const override {
        return n == "Behaviour" || n == "MonoBehaviour" || Component::IsA(n);
    }
    bool WantsUpdates() const override { return true; }

    // Stepwise routines, by name (names begin with IE by convention).
    RoutineId StartRoutine(std::string_view name, Routine routine);
    // Stops every running instance of `name` on this behaviour.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls `fn` after `delaySeconds` of scaled time, under `name`.
    void Invoke(std::string_view name, double delaySeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
};

using MonoBehaviour = Behaviour;

} // namespace sl
