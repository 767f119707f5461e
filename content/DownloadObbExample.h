#pragma once
// The expansion-file start: waits for the main expansion file, reads it, copies the older
// planet and moon datasets to the kit's older dataset folder and loads the expansion menu scene.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Image;
class Text;
} // namespace sl

namespace starlume {

class DownloadObbExample : public sl::Behaviour {
    SL_COMPONENT(DownloadObbExample, sl::Behaviour)
public:
    static constexpr double kPollSeconds = 0.5;

    std::string expPath;
    std::string logtxt;
    bool alreadyLogged = false;
    std::string nextScene = "Main Menu exp";
    bool downloadStarted = false;
    sl::Ref<sl::Text> debugText1, debugText2, debugText3;
    sl::Ref<sl::Image> dlBar;
    sl::Ref<sl::GameObject> dlButton;

    void Start() override;
    sl::Routine loadLevel();
    sl::Routine ExtractObbDatasets();
    void StartDownload();
    void log(const std::string& t);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
