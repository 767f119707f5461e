#pragma once
// The title scene: fades in, waits for the camera permission, and on the main button copies the
// card datasets to the writable folder, loads them into the tracking kit and moves on to the
// content bootstrap.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Image;
class Button;
} // namespace sl

namespace starlume {

class TimerScript : public sl::Behaviour {
    SL_COMPONENT(TimerScript, sl::Behaviour)
public:
    static TimerScript* instance();
    // The edition of the last title scene that started (the solar-system one before any did); it
    // outlives the title scene, for the parts that choose their hosted services by it.
    static bool IsSolarSystemEdition();

    // Which of the two product editions this build is.
    bool isSolarSystem = true;
    sl::Ref<sl::GameObject> logo;
    sl::Ref<sl::Button> mainButton;
    sl::Ref<sl::Image> overlayImage;
    sl::Ref<sl::Image> black;
    sl::Ref<sl::GameObject> tapText;
    // Where the packaged datasets are read from; empty = the packaged assets.
    std::string packagedDatasetFolder;
    // Whether the datasets were copied and loaded into the tracking kit.
    bool datasetsReady = false;

    void OpenOrClose();
    sl::Routine IEDelayedStart();
    sl::Routine IELoadScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool permissionAnswered_ = false;
};

} // namespace starlume
