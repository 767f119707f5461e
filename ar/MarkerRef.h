#pragma once
// A weak reference to a card's marker, whatever its kind. It reads as absent once the marker's
// component has been destroyed, like sl::Ref.
#include "ar/IMarkerScript.h"
#include "engine/core/Component.h"

namespace starlume {

class MarkerRef {
public:
    MarkerRef() = default;
    template <typename T> MarkerRef(T* marker) : component_(marker), marker_(marker) {}

    IMarkerScript* get() const { return component_.get() ? marker_ : nullptr; }
    IMarkerScript* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const MarkerRef& o) const { return get() == o.get(); }
    bool operator==(const IMarkerScript* o) const { return get() == o; }
    sl::Component* component() const { return component_.get(); }
    void reset() { *this = MarkerRef(); }

private:
    sl::Ref<sl::Component> component_;
    IMarkerScript* marker_ = nullptr;
};

} // namespace starlume
