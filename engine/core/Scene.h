#pragma once
// Scenes and their loading. Scenes are built by C++ builders registered by name and build index.
// Loads are asynchronous: progress climbs to 0.9 over a few frames and stays there until
// activation is allowed; activation runs the builder, then wakes the new objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace sl {

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    explicit Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // True once the builder has finished and the objects have been woken.
    bool isLive() const { return live_; }

    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
    // The same without a copy, for per-frame walks (do not add or remove roots while walking).
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Object at a path of names from a root: "Root/Child/Grandchild". The deferred parts that the
    // path leads into or holds are built first.
    GameObject* Find(std::string_view path);
    // Every object of the scene, in creation order.
    std::vector<GameObject*> AllObjects() const;

    // Parts of the scene that its first frames do not show (pages behind a button, say), built
    // on first demand: by the code that shows them, or by whatever inspects the scene (object
    // paths, dumps, the wiring audit) through SceneManager::BuildDeferred. A part is built as
    // the scene's builder builds, so nothing of it wakes until every waiting part is made; then
    // its active objects (and the components it added to objects built before) get Awake and
    // OnEnable in hierarchy order, as a loaded scene's do, and in a scene that has woken, Start
    // too before the build returns (as if they had been built with the scene).
    void Defer(std::function<void()> build) { deferred_.push_back({{}, std::move(build)}); }
    // A part keyed by the path of the object it completes ("Cards/Earth"): built alone by
    // BuildDeferred(key), with all the others by BuildDeferred(), and by a Find whose path leads
    // into it or holds it.
    void Defer(std::string key, std::function<void()> build) {
        deferred_.push_back({std::move(key), std::move(build)});
    }
    void BuildDeferred();
    // Builds the part of that key, if it still waits; true when it did.
    bool BuildDeferred(std::string_view key);
    bool hasDeferred() const { return !deferred_.empty(); }
    bool isDeferred(std::string_view key) const;
    // Find among the objects built so far, building nothing (for the builders of parts).
    GameObject* FindBuilt(std::string_view path) const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    void Adopt(std::shared_ptr<GameObject> go);
    std::shared_ptr<GameObject> Release(GameObject* go);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool live_ = false;
    bool tearingDown_ = false; // every object is being destroyed: they are let go of together
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    struct DeferredPart {
        std::string key; // empty for a part built only with all the others
        std::function<void()> build;
    };
    // Removes and returns the waiting parts `wanted` chooses, in the order they were deferred.
    std::vector<DeferredPart> TakeParts(const std::function<bool(const DeferredPart&)>& wanted);
    void BuildParts(std::vector<DeferredPart> parts, bool all);
    void BuildPartsOnPath(std::string_view path);
    void NoteGrown(GameObject* go) { grown_.push_back(go); }

    std::vector<DeferredPart> deferred_;
    bool buildingParts_ = false;
    std::vector<GameObject*> grown_; // objects built before that a part gave components
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool unload_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(std::string name, int buildIndex, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // Name of the scene registered under a build index, or empty.
    std::string NameOfBuildIndex(int buildIndex) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }
    std::vector<std::string> RegisteredNames() const;

    // Loads at once (the builder runs now). Returns the scene, or null for an unknown name.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(std::string_view name);
    // Unloads at once.
    bool UnloadScene(std::string_view name);

    Scene* GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }
    std::vector<Scene*> loadedScenes() const;
    // Calls fn(Scene&) for every loaded scene, without building a list (per-frame walks).
    template <typename Fn> void ForEachLoadedScene(Fn&& fn) const {
        for (auto& s : loaded_) fn(*s);
    }
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* s) { active_ = s; }

    // Every component of type T across loaded scenes.
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& scene : loaded_)
            for (auto& go : scene->objects_) {
                if (go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
                for (auto* c : go->GetComponents<T>()) out.push_back(c);
            }
        return out;
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& scene : loaded_)
            for (auto& go : scene->objects_) {
                if (go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
                if (auto* c = go->GetComponent<T>()) return c;
            }
        return nullptr;
    }
    // First active object of that name in any loaded scene (a '/' path is matched from roots).
    GameObject* Find(std::string_view nameOrPath) const;

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    // Advances pending loads and unloads; called by the world once a frame.
    void Update();
    // Builds the deferred parts of every loaded scene (see Scene::Defer).
    void BuildDeferred();
    // Unloads everything (world teardown).
    void UnloadAll();
    // Unloads everything for a process that is about to exit: the scenes' handlers run (see
    // Lifecycle::RetireSceneObjects) and the scenes are handed back unreleased, so that the
    // caller can leave their memory to the end of the process.
    std::vector<std::unique_ptr<Scene>> RetireAll();

    // A scene that is not registered, built from code (tests and tools).
    Scene* CreateScene(std::string name);

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    const Entry* FindEntry(std::string_view name) const;
    Scene* Activate(const Entry& entry, LoadSceneMode mode);
    void Destroy(Scene* scene);

    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    Scene* active_ = nullptr;
};

} // namespace sl
