#include "shell/TimerScript.h"

#include "content/DatasetCopy.h"
#include "content/DatasetFiles.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"
#include "platform/tracking/TrackingKit.h"
#include "shell/AlertBox.h"

namespace starlume {
namespace {
TimerScript*& Slot() { return sl::WorldLocal<TimerScript, TimerScript*>(); }

struct EditionChoice {
    bool solarSystem = true;
};
bool& Edition() { return sl::WorldLocal<EditionChoice>().solarSystem; }
} // namespace

TimerScript* TimerScript::instance() { return Slot(); }

bool TimerScript::IsSolarSystemEdition() { return Edition(); }

void TimerScript::Awake() { Slot() = this; }

void TimerScript::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void TimerScript::Start() {
    Edition() = isSolarSystem;
    if (sl::Button* button = mainButton.get()) button->interactable = false;
    if (sl::Image* image = black.get()) sl::tween::Fade(image, 0, 0.3f)->SetDelay(0.3f);
    if (sl::Image* image = overlayImage.get()) sl::tween::Fade(image, 0, 0.5f)->SetDelay(0.6f);
    StartRoutine("IEDelayedStart", IEDelayedStart());
}

sl::Routine TimerScript::IEDelayedStart() {
    permissionAnswered_ = false;
    sl::Ref<TimerScript> self = this;
    sl::Device::Shared().camera.Request([self](bool) {
        if (TimerScript* t = self.get()) t->permissionAnswered_ = true;
    });
    co_await sl::WaitUntil([this] { return permissionAnswered_; });
    co_await sl::WaitSeconds(1);
    if (sl::Button* button = mainButton.get()) button->interactable = true;
}

void TimerScript::OpenOrClose() {
    if (IsRoutineRunning("IELoadScene")) return;
    StartRoutine("IELoadScene", IELoadScene());
}

sl::Routine TimerScript::IELoadScene() {
    const auto source =
        packagedDatasetFolder.empty() ? content::PackagedDatasetFolder() : std::filesystem::path(packagedDatasetFolder);
    const auto target = content::WritableDatasetFolder();
    std::string problem;
    for (std::string_view file : content::kCardDatasetFiles) {
        std::string error;
        if (!content::CopyDatasetFile(source, target, file, error) && problem.empty()) problem = error;
        co_await sl::WaitEndOfFrame();
    }
    // A dataset that cannot be copied or loaded leaves the application without cards; it still
    // starts, and the menu's alert box says why.
    if (problem.empty() && !tracking::TrackingKit::Instance().LoadDataset(target.string(), problem) && problem.empty())
        problem = "The card dataset cannot be loaded.";
    datasetsReady = problem.empty();
    if (!datasetsReady) {
        sl::log::Warn("card datasets: {}", problem);
        Korvin::AlertBox::ShowErrorWhenReady(problem + " The cards will not be recognised.");
    }

    if (sl::GameObject* l = logo.get()) sl::tween::PunchScale(l->transform(), {0.2f, 0.2f, 0.2f}, 0.1f, 10, 1);
    if (sl::GameObject* t = tapText.get()) t->SetActive(false);
    co_await sl::WaitSeconds(0.2);
    sl::World::Get().scenes().LoadSceneAsync(1, sl::LoadSceneMode::Single);
}

void TimerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isSolarSystem, logo, mainButton, overlayImage, black, tapText, packagedDatasetFolder, datasetsReady);
}

} // namespace starlume
