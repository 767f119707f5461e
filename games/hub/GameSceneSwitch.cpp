#include "games/hub/GameSceneSwitch.h"

#include <memory>

#include "ar/GlobalARManager.h"
#include "content/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/world/World.h"
#include "shell/ArvrManager.h"
#include "shell/LoadingIcon.h"
#include "shell/SceneOps.h"

namespace starlume::games {
namespace {

namespace names = scene_names;

struct MoveState {
    bool running = false;
};
MoveState& State() { return sl::WorldLocal<MoveState>(); }

// The mode switch's flag goes down for the move and up again at its end, so the mode buttons
// start nothing meanwhile; a move never starts while a switch runs.
class MoveGuard {
public:
    MoveGuard() {
        State().running = true;
        if (ArvrManager* s = ArvrManager::instance()) {
            switcher_ = s;
            s->isSelectButtonsClickable = false;
        }
    }
    ~MoveGuard() {
        State().running = false;
        if (ArvrManager* s = switcher_.get()) s->isSelectButtonsClickable = true;
    }
    MoveGuard(const MoveGuard&) = delete;
    MoveGuard& operator=(const MoveGuard&) = delete;

private:
    sl::Ref<ArvrManager> switcher_;
};

bool MayMove(const char* what) {
    const char* why = nullptr;
    if (State().running) why = "another move between the hub and a game is under way";
    else if (ArvrManager* s = ArvrManager::instance(); s && !s->isSelectButtonsClickable)
        why = "the mode switch is busy";
    else if (GlobalARManager* m = GlobalARManager::instance(); m && m->isSceneLoading) why = "a scene is loading";
    if (why) sl::log::Info("games: {} refused: {}", what, why);
    return why == nullptr;
}

sl::Behaviour* HostOf(sl::Behaviour* fallback) {
    if (ArvrManager* s = ArvrManager::instance()) return s;
    return fallback;
}

void SetNonArButtonsShown(bool shown) {
    if (ArvrManager* s = ArvrManager::instance()) shell::SetShown(s->nonArButtons.get(), shown);
}

sl::Routine IEOpenGame(std::string game) {
    auto guard = std::make_shared<MoveGuard>();
    SetNonArButtonsShown(false);
    if (auto load = shell::LoadAdditive(game)) co_await sl::WaitFor(load);
    co_await sl::WaitSecondsRealtime(1);
    // The game scene's own camera draws from here on.
    if (ArvrManager* s = ArvrManager::instance())
        if (sl::Camera* camera = s->vrCameraComponent.get()) camera->SetEnabled(false);
    if (auto unload = shell::Unload(names::kGameSelect)) co_await sl::WaitFor(unload);
}

sl::Routine IEReloadGame(std::string game) {
    auto guard = std::make_shared<MoveGuard>();
    const std::string loaded = LoadedGame();
    if (!loaded.empty())
        if (auto unload = shell::Unload(loaded)) co_await sl::WaitFor(unload);
    if (auto load = shell::LoadAdditive(game)) co_await sl::WaitFor(load);
}

sl::Routine IEBackToHub() {
    auto guard = std::make_shared<MoveGuard>();
    SetNonArButtonsShown(true);
    if (auto load = shell::LoadAdditive(names::kGameSelect)) co_await sl::WaitFor(load);
    const std::string loaded = LoadedGame();
    if (!loaded.empty())
        if (auto unload = shell::Unload(loaded)) co_await sl::WaitFor(unload);
    if (Korvin::LoadingIcon* icon = Korvin::LoadingIcon::instance()) icon->gameObject()->SetActive(false);
    SetNonArButtonsShown(true);
}

bool IsGame(const std::string& name) {
    for (std::string_view game : names::kQuizGames)
        if (game == name) return true;
    return false;
}

} // namespace

bool GameMoveRunning() { return State().running; }

std::string LoadedGame() {
    for (std::string_view game : names::kQuizGames)
        if (shell::IsSceneLoaded(game)) return std::string(game);
    return {};
}

bool OpenGame(const std::string& game, sl::Behaviour* host) {
    if (!IsGame(game) || !sl::World::Get().scenes().IsRegistered(game)) {
        sl::log::Warn("games: there is no game scene named \"{}\"", game);
        return false;
    }
    if (!MayMove("opening a game")) return false;
    if (shell::IsSceneLoaded(game) || !LoadedGame().empty()) {
        sl::log::Info("games: opening {} refused: a game scene is already loaded", game);
        return false;
    }
    sl::Behaviour* runner = HostOf(host);
    if (!runner) return false;
    runner->StartRoutine("IEOpenGame", IEOpenGame(game));
    return true;
}

bool ReloadGame(const std::string& game, sl::Behaviour* host) {
    if (!IsGame(game) || !MayMove("reloading a game")) return false;
    sl::Behaviour* runner = HostOf(host);
    if (!runner) return false;
    runner->StartRoutine("IEReloadGame", IEReloadGame(game));
    return true;
}

bool BackToHub(sl::Behaviour* host) {
    if (!MayMove("going back to the hub")) return false;
    if (shell::IsSceneLoaded(names::kGameSelect)) {
        sl::log::Info("games: the hub is loaded already");
        return false;
    }
    sl::Behaviour* runner = HostOf(host);
    if (!runner) return false;
    runner->StartRoutine("IEBackToHub", IEBackToHub());
    return true;
}

} // namespace starlume::games
