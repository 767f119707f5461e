#pragma once
// A splash video shown when its scene starts, faded out after a while or on the skip button.
#include "engine/core/Component.h"

namespace sl {
class VideoPlayer;
class Image;
} // namespace sl

namespace starlume {

class Splashscreen : public sl::Behaviour {
    SL_COMPONENT(Splashscreen, sl::Behaviour)
public:
    sl::Ref<sl::VideoPlayer> videoPlayer;
    sl::Ref<sl::Image> vidOutput;
    float splashWaitTime = 3;

    void Start() override;
    sl::Routine IEPlaySplashScreen();
    void OnClickSkip();
    void Inspect(sl::Inspector& in) override;

private:
    void FadeOut();
};

} // namespace starlume
