#pragma once
// Visits every particle system in a subtree, inactive objects included, without building a list
// (the level-of-detail components run this every physics step).
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"

namespace starlume {

template <typename Fn> void ForEachParticleSystem(sl::GameObject* root, Fn&& fn) {
    for (const auto& c : root->components())
        if (auto* ps = dynamic_cast<sl::ParticleSystem*>(c.get()); ps && !c->IsPendingDestroy()) fn(*ps);
    for (sl::Transform* child : root->transform()->children()) ForEachParticleSystem(child->gameObject(), fn);
}

} // namespace starlume
