#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Lifecycle.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"

namespace sl {

// ---------------------------------------------------------------------------------------------
// Scene

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* go, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(go);
    else roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

void Scene::Adopt(std::shared_ptr<GameObject> go) { objects_.push_back(std::move(go)); }

void Scene::BuildDeferred() {
    if (deferred_.empty()) return;
    auto parts = std::move(deferred_);
    deferred_.clear();
    BuildParts(std::move(parts), true);
}

bool Scene::BuildDeferred(std::string_view key) {
    auto parts = TakeParts([key](const DeferredPart& p) { return p.key == key; });
    if (parts.empty()) return false;
    BuildParts(std::move(parts), false);
    return true;
}

std::vector<Scene::DeferredPart> Scene::TakeParts(const std::function<bool(const DeferredPart&)>& wanted) {
    std::vector<DeferredPart> taken;
    for (auto it = deferred_.begin(); it != deferred_.end();)
        if (wanted(*it)) {
            taken.push_back(std::move(*it));
            it = deferred_.erase(it);
        } else {
            ++it;
        }
    return taken;
}

bool Scene::isDeferred(std::string_view key) const {
    return std::any_of(deferred_.begin(), deferred_.end(), [key](const DeferredPart& p) { return p.key == key; });
}

namespace {
// Whether `path` leads into the part keyed `key` ("Cards/Earth/Pivot") or holds it ("Cards").
bool OnPath(std::string_view key, std::string_view path) {
    if (key.empty()) return false;
    const std::string_view shorter = key.size() < path.size() ? key : path;
    const std::string_view longer = key.size() < path.size() ? path : key;
    return longer.substr(0, shorter.size()) == shorter &&
           (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}
} // namespace

void Scene::BuildPartsOnPath(std::string_view path) {
    if (buildingParts_) return; // a part's builder looks up what is built (FindBuilt)
    auto parts = TakeParts([path](const DeferredPart& p) { return OnPath(p.key, path); });
    if (!parts.empty()) BuildParts(std::move(parts), false);
}

void Scene::BuildParts(std::vector<DeferredPart> parts, bool all) {
    const std::size_t before = objects_.size();
    const bool wasLive = live_;
    const bool wasBuilding = buildingParts_;
    live_ = false;
    buildingParts_ = true;
    auto restore = [&] {
        live_ = wasLive;
        buildingParts_ = wasBuilding;
    };
    // A part may defer more: those are built in the same pass, save keyed ones when only some
    // parts are built (they wait for their key).
    auto joins = [all](const DeferredPart& p) { return all || p.key.empty(); };
    try {
        for (auto& part : parts) part.build();
        for (auto more = TakeParts(joins); !more.empty(); more = TakeParts(joins))
            for (auto& part : more) part.build();
    } catch (...) {
        restore();
        grown_.clear();
        throw;
    }
    restore();
    if (wasBuilding) return; // the outer build wakes everything
    std::vector<GameObject*> grown = std::move(grown_);
    grown_.clear();
    if (!wasLive) return; // the scene's own waking reaches them
    std::unordered_set<const GameObject*> made;
    for (std::size_t i = before; i < objects_.size(); ++i) made.insert(objects_[i].get());
    Lifecycle& lifecycle = Service<Lifecycle>();
    // Objects built before first, so that a component a part added to a card wakes before the
    // card's new children, as in hierarchy order; waking is idempotent for what is awake.
    for (GameObject* go : grown)
        if (!made.contains(go) && !go->IsPendingDestroy()) lifecycle.WakeTree(go);
    for (std::size_t i = before; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        const Transform* parent = go->transform()->parent();
        if (!parent || !made.contains(parent->gameObject())) lifecycle.WakeTree(go);
    }
    // The scene's first frame has started everything built with it; so has this part's build.
    made.insert(grown.begin(), grown.end());
    lifecycle.RunStartsOf(made);
}

GameObject* Scene::Find(std::string_view path) {
    if (!deferred_.empty()) BuildPartsOnPath(path);
    return FindBuilt(path);
}

std::shared_ptr<GameObject> Scene::Release(GameObject* go) {
    if (tearingDown_) return nullptr; // the whole scene lets go of its objects at once
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

GameObject* Scene::FindBuilt(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != first || root->IsPendingDestroy()) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// SceneManager

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : registry_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) const { return FindEntry(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
    for (auto& e : registry_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<const Entry*> sorted;
    for (auto& e : registry_) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> out;
    for (auto* e : sorted) out.push_back(e->name);
    return out;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

Scene* SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), -1);
    Scene* raw = scene.get();
    raw->loaded_ = true;
    raw->live_ = true;
    loaded_.push_back(std::move(scene));
    if (!active_) active_ = raw;
    return raw;
}

Scene* SceneManager::Activate(const Entry& entry, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty()) Destroy(loaded_.back().get());
    }
    auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Scene* raw = scene.get();
    loaded_.push_back(std::move(scene));
    Scene* previousActive = active_;
    active_ = raw; // objects the builder creates without a parent land here
    try {
        entry.builder(*raw);
    } catch (const std::exception& e) {
        log::Error("scene \"{}\" could not be built: {}", entry.name, e.what());
        active_ = previousActive == raw ? nullptr : previousActive;
        Destroy(raw);
        return nullptr;
    }
    if (mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
    raw->loaded_ = true;
    raw->live_ = true;
    Service<Lifecycle>().WakeScene(*raw);
    sceneLoaded.Raise(raw, mode);
    return raw;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Entry* e = FindEntry(name);
    if (!e) {
        log::Error("scene \"{}\" is not registered", name);
        return nullptr;
    }
    return Activate(*e, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!FindEntry(name)) {
        log::Error("scene \"{}\" is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        log::Error("no scene has build index {}", buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name)) {
        log::Warn("scene \"{}\" is not loaded, so it cannot be unloaded", name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::string(name);
    op->unload_ = true;
    pending_.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s) return false;
    Destroy(s);
    return true;
}

void SceneManager::Destroy(Scene* scene) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == loaded_.end()) return;
    std::string name = scene->name();
    scene->loaded_ = false;
    Service<Lifecycle>().DestroySceneObjects(*scene);
    // The scene may have been found again through loaded_ during teardown handlers.
    it = std::find_if(loaded_.begin(), loaded_.end(), [scene](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    sceneUnloaded.Raise(name);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : loaded_)
        if (s->name() == name && s->loaded_) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    return out;
}

GameObject* SceneManager::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (auto& s : loaded_)
            if (GameObject* g = s->Find(nameOrPath); g && g->activeInHierarchy()) return g;
        return nullptr;
    }
    for (auto& s : loaded_)
        for (auto& go : s->objects_)
            if (go->name() == nameOrPath && go->activeInHierarchy() && !go->IsPendingDestroy()) return go.get();
    return nullptr;
}

void SceneManager::Update() {
    if (pending_.empty()) return;
    // Loads climb to 0.9 together; only the oldest one activates, so scenes arrive in order.
    for (auto& op : pending_)
        if (!op->unload_) op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
    auto op = pending_.front();
    if (op->unload_) {
        if (Scene* s = GetSceneByName(op->sceneName_)) Destroy(s);
        op->progress_ = 1;
        op->done_ = true;
    } else if (op->progress_ >= 0.9f && op->allowSceneActivation) {
        const Entry* e = FindEntry(op->sceneName_);
        Scene* s = e ? Activate(*e, op->mode_) : nullptr;
        op->failed_ = s == nullptr;
        op->progress_ = 1;
        op->done_ = true;
    } else {
        return;
    }
    pending_.erase(pending_.begin());
    op->completed.Raise();
}

void SceneManager::BuildDeferred() {
    for (std::size_t i = 0; i < loaded_.size(); ++i) loaded_[i]->BuildDeferred();
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!loaded_.empty()) Destroy(loaded_.back().get());
}

std::vector<std::unique_ptr<Scene>> SceneManager::RetireAll() {
    pending_.clear();
    std::vector<std::unique_ptr<Scene>> retired;
    while (!loaded_.empty()) {
        Scene* scene = loaded_.back().get();
        std::string name = scene->name();
        scene->loaded_ = false;
        Service<Lifecycle>().RetireSceneObjects(*scene);
        // The scene may have been found again through loaded_ during the handlers.
        auto it = std::find_if(loaded_.begin(), loaded_.end(), [scene](auto& p) { return p.get() == scene; });
        retired.push_back(std::move(*it));
        loaded_.erase(it);
        if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
        sceneUnloaded.Raise(name);
    }
    return retired;
}

} // namespace sl
