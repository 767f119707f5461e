#pragma once
// The game hub of the scene "GameSelect": a splash on the first visit of a run, then the three
// game buttons. The splash plays the hub's video when one ships and starts; without one (or one
// that does not start within a few seconds) the hub's own splash card plays instead, tweened, so
// nothing ever waits behind an empty cover. Three taps during the splash show its skip button.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class CanvasGroup;
class Image;
class VideoPlayer;
} // namespace sl

namespace starlume::games {

class gameSelect_GameManager : public sl::Behaviour {
    SL_COMPONENT(gameSelect_GameManager, sl::Behaviour)
public:
    static constexpr const char* kSplashVideo = "LUMO__Splash Screen - Animation.mp4";
    static constexpr float kVideoStartTimeout = 3;

    static gameSelect_GameManager* Instance();
    // The splash was shown or skipped in this run.
    static bool& started();

    bool is_loading = false;
    int touchCount = 0;
    sl::Ref<sl::GameObject> skip_button;
    sl::Ref<sl::VideoPlayer> videoPlayer;
    sl::Ref<sl::Image> vidOutput;
    // The splash card that plays when there is no video; faded with its group.
    sl::Ref<sl::CanvasGroup> splashCard;
    sl::Ref<sl::GameObject> splashTitle;
    float splashWaitTime = 2.5f;
    // Where the splash video is looked for, in the assets folder.
    std::string streamingAssetsFolder = "video";

    void loadScene(const std::string& scene);
    void ReloadScene(const std::string& sceneName);
    void Skip_SplashScreen();
    void Quit_Game();
    bool splashRunning() const { return splashRunning_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IEPlaySplash();
    void EndSplash(bool fade);
    bool splashRunning_ = false;
};

} // namespace starlume::games
