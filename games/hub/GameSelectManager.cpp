#include "games/hub/GameSelectManager.h"

#include <filesystem>

#include "ar/GlobalARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Effects.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"
#include "games/hub/GameSceneSwitch.h"

namespace starlume::games {
namespace {
sl::Ref<gameSelect_GameManager>& Slot() {
    return sl::WorldLocal<gameSelect_GameManager, sl::Ref<gameSelect_GameManager>>();
}
} // namespace

gameSelect_GameManager* gameSelect_GameManager::Instance() { return Slot().get(); }

bool& gameSelect_GameManager::started() { return sl::WorldLocal<struct HubSplashShown, bool>(); }

void gameSelect_GameManager::Awake() { Slot() = this; }

void gameSelect_GameManager::OnDestroy() {
    if (Slot().raw() == this) Slot().reset();
}

void gameSelect_GameManager::Start() {
    if (sl::GameObject* skip = skip_button.get()) skip->SetActive(false);
    if (started()) {
        EndSplash(false);
        return;
    }
    splashRunning_ = true;
    StartRoutine("IEPlaySplash", IEPlaySplash());
}

sl::Routine gameSelect_GameManager::IEPlaySplash() {
    sl::Image* output = vidOutput.get();
    sl::VideoPlayer* video = videoPlayer.get();
    const auto file = sl::Folders::ResolveAsset(streamingAssetsFolder + "/" + kSplashVideo);
    std::error_code ec;
    bool videoPlays = false;
    if (video && output && file && std::filesystem::is_regular_file(*file, ec)) {
        video->clip = file->string();
        output->gameObject()->SetActive(true);
        output->color = sl::Color::Black();
        const double giveUpAt = sl::World::Get().time.unscaledTime + kVideoStartTimeout;
        while (!video->isPlaying() && sl::World::Get().time.unscaledTime < giveUpAt) {
            output->color = sl::Color::White();
            video->Play();
            co_await sl::WaitEndOfFrame();
            co_await sl::NextFrame();
        }
        videoPlays = video->isPlaying();
        if (!videoPlays) sl::log::Warn("games: the hub's splash video did not start; playing the splash card");
    }
    if (!videoPlays) {
        if (output) output->gameObject()->SetActive(false);
        if (sl::CanvasGroup* card = splashCard.get()) {
            card->gameObject()->SetActive(true);
            card->alpha = 1;
        }
        if (sl::GameObject* title = splashTitle.get()) {
            title->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
            sl::tween::Scale(title->transform(), 1.f, 0.8f)->SetEase(sl::Ease::OutBack);
        }
    }
    // The splash is timed from when the learner sees it: after the mode switch's overlay is gone.
    co_await sl::WaitWhile([] {
        GlobalARManager* monitor = GlobalARManager::instance();
        return monitor && monitor->isSceneLoading;
    });
    co_await sl::WaitSeconds(splashWaitTime);
    EndSplash(true);
}

void gameSelect_GameManager::EndSplash(bool fade) {
    splashRunning_ = false;
    started() = true;
    if (sl::GameObject* skip = skip_button.get()) skip->SetActive(false);
    sl::Image* output = vidOutput.get();
    sl::CanvasGroup* card = splashCard.get();
    if (!fade) {
        if (sl::VideoPlayer* video = videoPlayer.get()) video->Stop();
        if (output) output->gameObject()->SetActive(false);
        if (card) card->gameObject()->SetActive(false);
        return;
    }
    if (output && output->gameObject()->activeSelf()) {
        sl::Ref<sl::Image> ref = output;
        sl::tween::Kill(output);
        sl::tween::Color(output, {1, 1, 1, 0}, 1.f)->OnComplete([ref] {
            if (sl::Image* o = ref.get()) o->gameObject()->SetActive(false);
        });
    }
    if (card && card->gameObject()->activeSelf()) {
        sl::Ref<sl::CanvasGroup> ref = card;
        card->blocksRaycasts = false; // the menu is usable while the card fades
        sl::tween::Kill(card);
        sl::tween::Fade(card, 0.f, 1.f)->OnComplete([ref] {
            if (sl::CanvasGroup* c = ref.get()) c->gameObject()->SetActive(false);
        });
    }
}

void gameSelect_GameManager::Update() {
    if (!splashRunning_) return;
    if (sl::World::Get().input().GetMouseButtonDown(0) && ++touchCount >= 3)
        if (sl::GameObject* skip = skip_button.get()) skip->SetActive(true);
}

void gameSelect_GameManager::Skip_SplashScreen() {
    StopRoutine("IEPlaySplash");
    EndSplash(false);
}

void gameSelect_GameManager::loadScene(const std::string& scene) {
    if (is_loading) return;
    is_loading = OpenGame(scene, this);
}

void gameSelect_GameManager::ReloadScene(const std::string& sceneName) { ReloadGame(sceneName, this); }

void gameSelect_GameManager::Quit_Game() { sl::World::Get().quitRequested = true; }

void gameSelect_GameManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, is_loading, touchCount, skip_button, videoPlayer, vidOutput, splashCard, splashTitle, splashWaitTime,
              streamingAssetsFolder);
    bool& shown = started();
    in.Property("started", shown, [&shown](bool v) { shown = v; });
    const bool running = splashRunning_;
    in.Value("splashRunning", running);
}

} // namespace starlume::games
