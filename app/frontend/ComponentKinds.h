#pragma once
// The kind of component a drawing walk handles (a mesh renderer, a light, an image, ...), found
// once per concrete class instead of by a chain of dynamic casts on every component every frame.
// The scene renderer and the interface renderer walk every object of every loaded scene each
// frame, and a failed dynamic cast is a walk up the class tree with a comparison of mangled names
// at each step; with the menu, the card scene and the explorer loaded that was a millisecond a
// frame of the software renderer's time. A cast's result depends on the object's class alone, so
// the kind the first object of a class gets holds for every object of that class.
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace starlume::frontend {

template <class Kind> class ComponentKinds {
public:
    // `classify(component)` names the kind of a class not met before; it is asked once per class.
    template <class Classify> Kind Of(const sl::Component& component, Classify&& classify) {
        const std::type_info* type = &typeid(component);
        if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
        return kinds_.emplace(type, classify(component)).first->second;
    }

private:
    std::unordered_map<const std::type_info*, Kind> kinds_;
};

} // namespace starlume::frontend
