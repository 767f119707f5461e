#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components. Scenes own their
// objects; the object owns its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace sl {

class Scene;
class RectTransform;

class GameObject : public Object {
public:
    // Creates an object in the parent's scene, or in the world's active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates a UI object whose transform is a RectTransform.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    static GameObject* CreateIn(Scene& scene, std::string name, Transform* parent = nullptr, bool rect = false);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component of a class registered by SL_COMPONENT; null when no such class exists or
    // it cannot be made without arguments.
    Component* AddComponentByName(std::string_view typeName);
    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> T* GetOrAddComponent() {
        if (auto* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    // By class name or base class name, as scripts name them.
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Path from the scene root, "Root/Child/Grandchild".
    std::string Path() const;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    void Attach(std::shared_ptr<Component> c);
    void RemoveComponent(Component* c);
    // Recomputes activeInHierarchy of this subtree and runs the enable/disable handlers.
    void RefreshActive(bool parentActive);
    static void CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& changed);

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

template <typename T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (auto* c = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(Object* obj);
// Destroys an object after a delay in seconds.
void Destroy(Object* obj, float delaySeconds);

} // namespace sl
