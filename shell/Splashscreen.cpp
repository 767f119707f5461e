#include "shell/Splashscreen.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace starlume {

void Splashscreen::Start() { StartRoutine("IEPlaySplashScreen", IEPlaySplashScreen()); }

sl::Routine Splashscreen::IEPlaySplashScreen() {
    if (sl::VideoPlayer* video = videoPlayer.get()) video->Play();
    if (sl::Image* output = vidOutput.get()) output->gameObject()->SetActive(true);
    co_await sl::WaitSeconds(splashWaitTime);
    FadeOut();
}

void Splashscreen::OnClickSkip() {
    StopRoutine("IEPlaySplashScreen");
    if (sl::VideoPlayer* video = videoPlayer.get()) video->Stop();
    FadeOut();
}

void Splashscreen::FadeOut() {
    sl::Image* output = vidOutput.get();
    if (!output) return;
    sl::tween::Kill(output);
    sl::Ref<sl::Image> ref = output;
    sl::tween::Color(output, {1, 1, 1, 0}, 1.f)->OnComplete([ref] {
        if (sl::Image* o = ref.get()) o->gameObject()->SetActive(false);
    });
}

void Splashscreen::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, videoPlayer, vidOutput, splashWaitTime);
}

} // namespace starlume
