#include "shell/ArvrManager.h"

#include "ar/GlobalARManager.h"
#include "ar/IMarkerScript.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "audio/UniversalBGM.h"
#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"
#include "platform/tracking/TrackingKit.h"
#include "shell/AccountSceneManager.h"
#include "shell/AlertBox.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/MainMenuPanel.h"
#include "shell/SceneOps.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;
using tracking::TrackingKit;
using tracking::TrackingMode;
namespace names = scene_names;

ArvrManager*& Slot() { return sl::WorldLocal<ArvrManager, ArvrManager*>(); }

sl::GameObject* TrackersParent() {
    AccountSceneManager* account = AccountSceneManager::instance();
    return account ? account->trackersParent.get() : nullptr;
}

void Highlight(sl::Image* image) {
    if (image) image->color = ArvrManager::kHighlight;
}

void StopNarrationPlayer() {
    if (TrackerAudioPlayer* player = TrackerAudioPlayer::instance()) player->Stop();
}

} // namespace

ArvrManager* ArvrManager::instance() { return Slot(); }

void ArvrManager::Awake() { Slot() = this; }

void ArvrManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void ArvrManager::Start() { TrackingKit::Instance().SetViewerProfile(ToJson(customViewer).dump()); }

void ArvrManager::SetNonArScene(const std::string& newScene) { nonArScene = newScene; }

void ArvrManager::RunAlwaysSteps() {
    if (sl::GameObject* buttons = nonArButtons.get()) {
        buttons->SetActive(true);
        if (auto* group = buttons->GetComponent<sl::CanvasGroup>()) {
            group->alpha = 1;
            group->interactable = true;
        }
    }
    if (MainMenuPanel* panel = MainMenuPanel::instance())
        if (MainMenuExpandCollapse* sceneButtons = panel->sceneSelectButtons.get()) sceneButtons->OnExpand();
    if (UniversalBGM* bgm = UniversalBGM::instance()) {
        bgm->StopVO();
        if (sl::AudioSource* vo = bgm->audioSourceVO.get()) vo->clip = nullptr;
    }
    for (auto& menu : collapsibleMenus)
        if (MainMenuExpandCollapse* m = menu.get()) m->OnCollapse();
}

void ArvrManager::ARVRMode(const std::string& sceneState) {
    RunAlwaysSteps();
    if (!isSelectButtonsClickable) return;

    GlobalARManager* monitor = GlobalARManager::instance();
    auto setState = [&](State s) {
        if (monitor) monitor->currentSceneState = s;
    };
    if (sceneState == "AR") {
        if (shell::IsSceneLoaded(names::kCombinedAR)) return;
        setState(State::AR);
        for (auto& b : planetsDetailButtons) shell::SetShown(b.get(), true);
        Highlight(arButton.get());
    } else if (sceneState == "VR") {
        if (shell::IsSceneLoaded(names::kVRCombinedAR)) return;
        setState(State::VR);
        Highlight(vrButton.get());
    } else if (sceneState == "Mixed") {
        if (shell::IsSceneLoaded(names::kMixedCombinedAR)) return;
        setState(State::Mixed);
        Highlight(mixedButton.get());
        for (auto& b : planetsDetailButtons) shell::SetShown(b.get(), false);
    } else if (sceneState == "NonAR") {
        setState(State::NonAR);
        if (nonArScene != "Game") Highlight(nonArButton.get());
        if (MainMenuExpandCollapse* panel = nonArCollapsiblePanel.get()) panel->OnCollapse();
        if (auto scene = names::NonArSceneFor(nonArScene); scene && shell::IsSceneLoaded(*scene)) return;
    }
    isSelectButtonsClickable = false;
    onLeavingScene.Raise();
    StartRoutine("IESelectScene", IESelectScene());
}

void ArvrManager::SetRigShown(bool shown) {
    for (auto& light : directionalLights) shell::SetShown(light.get(), shown);
    shell::SetShown(vrCamera.get(), shown);
    shell::SetShown(backgroundPlane.get(), shown);
    shell::SetShown(TrackersParent(), shown);
}

void ArvrManager::RestartMarkers(bool onlyActiveCards) {
    for (auto& ref : trackers) {
        sl::GameObject* card = ref.get();
        if (!card || (onlyActiveCards && !card->activeSelf())) continue;
        for (auto& c : card->components())
            if (auto* marker = dynamic_cast<IMarkerScript*>(c.get())) marker->Restart();
    }
}

sl::Routine ArvrManager::IESelectScene() {
    GlobalARManager* monitor = GlobalARManager::instance();
    const State state = GlobalARManager::CurrentState();
    TrackingKit& kit = TrackingKit::Instance();

    for (auto& light : directionalLights) shell::SetShown(light.get(), false);
    if (monitor) {
        monitor->isSceneLoading = true;
        shell::SetShown(monitor->loadingPanel.get(), true);
        shell::FadeImage(monitor->loadingPanel.get(), 0.7f, 0.5f);
        shell::FadeImage(monitor->loadingTransitionBG.get(), 1, 0.5f);
    }
    co_await sl::WaitSecondsRealtime(0.5);

    for (std::string_view name : names::kUnloadOrder) {
        if (!shell::IsSceneLoaded(name)) continue;
        if (name == names::kCombinedAR || name == names::kMixedCombinedAR) shell::SetShown(TrackersParent(), false);
        if (auto op = shell::Unload(name)) co_await sl::WaitFor(op);
        break;
    }

    kit.ReassociateTargets();

    std::shared_ptr<sl::SceneLoadOperation> load;
    if (state == State::Mixed) {
        SetRigShown(true);
        load = shell::LoadAdditive(names::kMixedCombinedAR);
        RestartMarkers(false);
    } else if (state == State::VR) {
        SetRigShown(true);
        if (auto first = shell::LoadAdditive(names::kCombinedAR)) co_await sl::WaitFor(first);
        // The card scene is loaded once and dropped again so that the cards bind to the kit
        // before the stereo scene takes over.
        if (shell::IsSceneLoaded(names::kCombinedAR)) {
            auto unload = shell::Unload(names::kCombinedAR);
            shell::SetShown(TrackersParent(), false);
            if (unload) co_await sl::WaitFor(unload);
        }
        co_await sl::WaitSecondsRealtime(1);
        shell::SetShown(vrCamera.get(), true);
        load = shell::LoadAdditive(names::kVRCombinedAR);
    } else if (state == State::AR) {
        SetRigShown(true);
        load = shell::LoadAdditive(names::kCombinedAR);
        RestartMarkers(true);
    }

    if (state == State::NonAR) {
        if (sl::Camera* cam = vrCameraComponent.get()) cam->SetEnabled(true);
        shell::SetKitEnabled(true);
        co_await sl::NextFrame();
        shell::TrySetTrackingMode(TrackingMode::HandheldAR); // a refusal is of no consequence here
        sl::World::Get().time.targetFrameRate = 45;
        co_await sl::NextFrame();
        StartRoutine("IELoadNonARScene", IELoadNonARScene());
        co_return;
    }

    if (load) co_await sl::WaitFor(load);
    co_await sl::WaitSecondsRealtime(0.5);
    shell::SetShown(vrCamera.get(), true);
    if (sl::Camera* cam = vrCameraComponent.get()) cam->SetEnabled(true);
    shell::SetKitEnabled(true);

    sl::Time& time = sl::World::Get().time;
    // A kit that never takes a mode is asked a bounded number of times; a viewer mode it refuses
    // ends in the alert and a switch back to hand-held AR, so the overlay never stays up.
    int attempts = 0;
    auto refused = [&attempts](TrackingMode mode) {
        if (shell::TrySetTrackingMode(mode)) return false;
        return ++attempts < kModeAttempts;
    };
    if (state == State::AR) {
        co_await sl::NextFrame();
        while (refused(TrackingMode::HandheldAR)) co_await sl::NextFrame();
        time.targetFrameRate = 60;
        kit.SetCameraImageBackground(true);
        co_await sl::WaitSecondsRealtime(1);
        kit.SetTrackingMode(TrackingMode::HandheldAR);
    } else if (state == State::Mixed) {
        co_await sl::NextFrame();
        while (refused(TrackingMode::ViewerARWithDeviceTracking)) co_await sl::NextFrame();
        if (attempts >= kModeAttempts) {
            GiveUpViewerMode();
            co_return;
        }
        kit.StartCamera();
        time.targetFrameRate = 60;
        kit.SetCameraImageBackground(true);
        co_await sl::WaitSecondsRealtime(5);
        kit.SetTrackingMode(TrackingMode::ViewerARWithDeviceTracking);
    } else {
        kit.StartCamera();
        shell::SetKitEnabled(true);
        co_await sl::NextFrame();
        while (refused(TrackingMode::ViewerVR)) co_await sl::NextFrame();
        if (attempts >= kModeAttempts) {
            GiveUpViewerMode();
            co_return;
        }
        kit.SetCameraImageBackground(false);
        shell::SetShown(backgroundPlane.get(), false);
        time.targetFrameRate = 60;
        kit.StopCamera();
        co_await sl::WaitSecondsRealtime(5);
        kit.SetTrackingMode(TrackingMode::ViewerVR);
    }

    if (monitor) {
        shell::FadeImage(monitor->loadingTransitionBG.get(), 0, 0.5f);
        shell::FadeImage(monitor->introBG.get(), 0, 0.5f);
    }
    isSelectButtonsClickable = true;
    co_await sl::WaitSecondsRealtime(1);
    if (monitor) {
        shell::SetShown(monitor->loadingPanel.get(), false);
        monitor->isSceneLoading = false;
    }
    StopNarrationPlayer();
}

void ArvrManager::GiveUpViewerMode() {
    sl::log::Warn("mode switch: the tracking kit refused the viewer mode {} times", kModeAttempts);
    if (GlobalARManager* monitor = GlobalARManager::instance()) {
        shell::FadeImage(monitor->loadingTransitionBG.get(), 0, 0.5f);
        shell::SetShown(monitor->loadingPanel.get(), false);
        monitor->isSceneLoading = false;
    }
    isSelectButtonsClickable = true;
    if (Korvin::AlertBox* alert = Korvin::AlertBox::Instance())
        alert->OpenAlertBox("Error", "This device cannot show the viewer mode.", true, sl::Color{1, 0, 0, 1});
    ChangeMenuColor(arButton.get());
    ARVRMode("AR");
}

sl::Routine ArvrManager::IELoadNonARScene() {
    GlobalARManager* monitor = GlobalARManager::instance();
    TrackingKit& kit = TrackingKit::Instance();
    const bool markerless = nonArScene == "NoTrackerAR";
    UniversalBGM* bgm = UniversalBGM::instance();

    std::shared_ptr<sl::SceneLoadOperation> load;
    if (markerless) {
        shell::SetShown(vrCamera.get(), true);
        shell::SetShown(backgroundPlane.get(), true);
        if (bgm) bgm->HideAudioSource(true);
        load = shell::LoadAdditive(names::kNoTrackerAR);
    } else if (auto scene = names::NonArSceneFor(nonArScene)) {
        if (bgm) bgm->HideAudioSource(true);
        load = shell::LoadAdditive(*scene);
    }
    if (load) co_await sl::WaitFor(load);

    co_await sl::WaitSecondsRealtime(0.5);
    shell::SetKitEnabled(false);
    shell::SetShown(vrCamera.get(), false);
    co_await sl::WaitSecondsRealtime(1);
    if (monitor) {
        shell::FadeImage(monitor->loadingTransitionBG.get(), 0, 0.5f);
        shell::FadeImage(monitor->introBG.get(), 0, 0.5f);
    }
    isSelectButtonsClickable = true;
    co_await sl::WaitSecondsRealtime(1);
    if (monitor) {
        shell::FadeImage(monitor->introIcon.get(), 0, 0.5f);
        shell::SetShown(monitor->loadingPanel.get(), false);
        monitor->isSceneLoading = false;
    }
    StopNarrationPlayer();

    if (!markerless) co_return;
    shell::SetKitEnabled(true);
    shell::SetShown(vrCamera.get(), true);
    shell::SetShown(backgroundPlane.get(), true);
    kit.StartCamera();
    kit.SetTrackingMode(TrackingMode::HandheldARWithDeviceTracking);
    kit.ReassociateTargets();
    kit.SetDeviceTrackerEnabled(true);
    kit.SetGroundPlaneTrackerEnabled(true);
}

sl::Routine ArvrManager::IESceneLoad(std::string scene) {
    if (auto op = shell::LoadAdditive(scene)) co_await sl::WaitFor(op);
    co_await sl::WaitSecondsRealtime(1);
}

void ArvrManager::loadScene(const std::string& scene) { StartRoutine("IESceneLoad", IESceneLoad(scene)); }

sl::Routine ArvrManager::IESceneUnload(std::string sceneName) {
    for (std::string_view game : names::kQuizGames) {
        if (!shell::IsSceneLoaded(game)) continue;
        if (auto op = shell::Unload(game)) co_await sl::WaitFor(op);
        break;
    }
    if (auto op = shell::LoadAdditive(sceneName)) co_await sl::WaitFor(op);
}

void ArvrManager::ReloadScene(const std::string& sceneName) { StartRoutine("IESceneUnload", IESceneUnload(sceneName)); }

void ArvrManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nonArButtons, planetsDetailButtons, raycastableCanvases, trackers, orbitPlanets,
              nonArCollapsiblePanel, collapsibleMenus, menusImages, submenuImages, arButton, vrButton, mixedButton,
              nonArButton, gameButton, customViewer, isSelectButtonsClickable, nonArScene, vrCamera, vrCameraComponent,
              directionalLights, backgroundPlane);
}

} // namespace starlume
