#pragma once
// Weak handles to scene objects and components. A Ref reads as absent once its target has been
// destroyed (destruction happens at the end of the frame), so no raw pointer outlives a scene.
#include <memory>

#include "engine/core/Object.h"

namespace sl {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* raw) { Bind(raw); }
    Ref(const std::shared_ptr<T>& p) { Bind(p.get()); }
    template <typename U> Ref(const Ref<U>& o) : anchor_(o.anchor()), object_(o.object()), ptr_(o.raw()) {}

    T* get() const {
        if (!ptr_ || anchor_.expired() || object_->IsDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    // For conversions between Refs.
    const std::weak_ptr<Object>& anchor() const { return anchor_; }
    Object* object() const { return object_; }
    T* raw() const { return ptr_; }

private:
    void Bind(T* raw) {
        if (!raw) return;
        Object* o = raw;
        anchor_ = o->SharedFromThisObject();
        object_ = o;
        ptr_ = raw;
    }
    std::weak_ptr<Object> anchor_;
    Object* object_ = nullptr;
    T* ptr_ = nullptr;
};

} // namespace sl
