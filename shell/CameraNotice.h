#pragma once
// The notice under the mode bar that says why no camera picture is shown: the camera kit's
// problem ("No camera attached (no /dev/video0). Connect a webcam or play a video file."), or, in
// a window without a camera, how to show cards from the keyboard. A video file or folder named on
// the command line that does not exist is a start-up error: it opens the alert box, whose
// "Quit" button ends the run with kMissingSourceExitCode.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Text;
} // namespace sl

namespace starlume {

class CameraNotice : public sl::Behaviour {
    SL_COMPONENT(CameraNotice, sl::Behaviour)
public:
    static constexpr int kMissingSourceExitCode = 4;

    // What to say while the simulated kit stands in for a camera (the window's key help); empty
    // in scripted and headless runs, which show no notice then.
    static void SetStandInHint(std::string hint);

    sl::Ref<sl::GameObject> notice;
    sl::Ref<sl::Text> noticeText;

    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool reportedMissingSource_ = false;
};

} // namespace starlume
