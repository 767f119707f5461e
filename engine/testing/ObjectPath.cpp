#include "engine/testing/ObjectPath.h"

#include "engine/core/Scene.h"
#include "engine/world/World.h"

namespace sl {
namespace {

int Depth(const GameObject* go) {
    int depth = 0;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// The shallowest object of that name: a card named "Earth" before the Sun card's orbit ring of
// the same name deep inside it. Among equally deep ones, the first in load and hierarchy order.
GameObject* FindByName(std::string_view name) {
    GameObject* best = nullptr;
    int bestDepth = 0;
    for (Scene* s : World::Get().scenes().loadedScenes())
        for (GameObject* go : s->AllObjects()) {
            if (go->name() != name || go->IsPendingDestroy()) continue;
            const int depth = Depth(go);
            if (!best || depth < bestDepth) best = go, bestDepth = depth;
        }
    return best;
}

GameObject* FindByType(std::string_view type) {
    for (Scene* s : World::Get().scenes().loadedScenes())
        for (GameObject* go : s->AllObjects())
            if (!go->IsPendingDestroy() && go->GetComponentByName(type)) return go;
    return nullptr;
}

} // namespace

PathLookup ResolvePath(std::string_view path) {
    PathLookup r;
    if (path.rfind("scene:", 0) == 0) {
        r.isScene = true;
        r.sceneName = std::string(path.substr(6));
        return r;
    }
    // An object path may lead into a part of a scene that is built on first demand.
    World::Get().scenes().BuildDeferred();
    if (path.rfind("//", 0) == 0) {
        r.object = FindByName(path.substr(2));
        return r;
    }
    if (path.rfind("type:", 0) == 0) {
        r.object = FindByType(path.substr(5));
        return r;
    }
    // The scene is the longest loaded scene name that the path starts with.
    Scene* scene = nullptr;
    for (Scene* s : World::Get().scenes().loadedScenes()) {
        const std::string& n = s->name();
        if (path.size() > n.size() && path.compare(0, n.size(), n) == 0 && path[n.size()] == '/' &&
            (!scene || n.size() > scene->name().size()))
            scene = s;
    }
    if (!scene) {
        r.longestPrefix = "";
        return r;
    }
    std::string_view rest = path.substr(scene->name().size() + 1);
    std::string found = scene->name();
    GameObject* cur = nullptr;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        GameObject* next = nullptr;
        if (!cur) {
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->name() == part && !root->IsPendingDestroy()) {
                    next = root;
                    break;
                }
        } else if (Transform* t = cur->transform()->Find(part)) {
            next = t->gameObject();
        }
        if (!next) {
            r.longestPrefix = found;
            return r;
        }
        found += "/";
        found += part;
        cur = next;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    r.object = cur;
    if (!cur) r.longestPrefix = found;
    return r;
}

} // namespace sl
