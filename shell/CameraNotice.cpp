#include "shell/CameraNotice.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "shell/AlertBox.h"

namespace starlume {
namespace {
std::string& StandInHint() { return sl::WorldLocal<struct CameraStandInHint, std::string>(); }
} // namespace

void CameraNotice::SetStandInHint(std::string hint) { StandInHint() = std::move(hint); }

void CameraNotice::Update() {
    tracking::TrackingKit& kit = tracking::TrackingKit::Instance();
    std::string_view say = kit.cameraProblem();
    const bool standIn = dynamic_cast<tracking::SimulatedTrackingKit*>(&kit) != nullptr;
    if (say.empty() && standIn && kit.cameraRunning()) say = StandInHint();
    if (sl::Text* t = noticeText.get(); t && t->text != say) t->text = std::string(say);
    if (sl::GameObject* n = notice.get(); n && n->activeSelf() == say.empty()) n->SetActive(!say.empty());

    if (kit.cameraSourceMissing() && !reportedMissingSource_)
        if (Korvin::AlertBox* box = Korvin::AlertBox::Instance()) {
            reportedMissingSource_ = true;
            box->OpenAlertBox(
                "Error", std::string(kit.cameraProblem()) + ". Check the name given to --video and start again.", true,
                sl::Color::Red(), [] { sl::Device::Shared().quit.Request(kMissingSourceExitCode); }, "Quit");
        }
}

void CameraNotice::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, notice, noticeText);
}

} // namespace starlume
