#include "content/DownloadObbExample.h"

#include <fstream>
#include <system_error>

#include "content/DatasetCopy.h"
#include "content/DatasetFiles.h"
#include "content/ExpansionFiles.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"

namespace starlume {

namespace {
void Say(const sl::Ref<sl::Text>& text, const std::string& what) {
    if (sl::Text* t = text.get()) t->text = what;
}
} // namespace

void DownloadObbExample::log(const std::string& t) {
    logtxt += t + "\n";
    sl::log::Info("MYLOG {}", t);
}

void DownloadObbExample::Start() {
    content::ExpansionFiles& platform = content::ExpansionFiles::Platform();
    if (!platform.isAndroid()) Say(debugText1, "Expansion files are only used on Android.");
    auto folder = platform.folder();
    if (!folder) {
        Say(debugText2, "External storage is not available!");
        return;
    }
    expPath = folder->string();
    auto mainPath = platform.mainFile(*folder);
    if (alreadyLogged) {
        if (sl::GameObject* b = dlButton.get()) b->SetActive(!mainPath);
        return;
    }
    log("expPath = " + expPath);
    log("mainPath = " + (mainPath ? mainPath->string() : std::string("none")));
    if (mainPath) log("mainPath relative = " + mainPath->lexically_relative(*folder).string());
    alreadyLogged = true;
    StartRoutine("loadLevel", loadLevel());
    if (sl::GameObject* b = dlButton.get()) b->SetActive(false);
}

void DownloadObbExample::StartDownload() {
    content::ExpansionFiles::Platform().fetch();
    StartRoutine("loadLevel", loadLevel());
}

sl::Routine DownloadObbExample::loadLevel() {
    content::ExpansionFiles& platform = content::ExpansionFiles::Platform();
    std::filesystem::path mainPath;
    for (;;) {
        auto path = platform.mainFile(expPath);
        std::error_code ec;
        if (path && std::filesystem::exists(*path, ec)) {
            mainPath = *path;
            break;
        }
        log("waiting mainPath " + (path ? path->string() : std::string("none")));
        co_await sl::WaitSeconds(kPollSeconds);
    }
    if (downloadStarted) co_return;
    downloadStarted = true;
    log("downloading file://" + mainPath.string());
    std::ifstream in(mainPath, std::ios::binary);
    if (sl::Image* bar = dlBar.get()) bar->transform()->SetLocalScale({1, 1, 1});
    if (!in) {
        log("wwww error the expansion file cannot be read");
        co_return;
    }
    StartRoutine("ExtractObbDatasets", ExtractObbDatasets());
}

sl::Routine DownloadObbExample::ExtractObbDatasets() {
    const auto source = content::PackagedDatasetFolder();
    const auto target = sl::Folders::DataFolder() / content::kLegacyDatasetFolderName;
    for (std::string_view file : content::kExpansionDatasetFiles) {
        std::string error;
        if (!content::CopyDatasetFile(source, target, file, error)) log(error);
        co_await sl::WaitEndOfFrame();
    }
    co_await sl::WaitSeconds(0.5);
    sl::World::Get().scenes().LoadSceneAsync(nextScene, sl::LoadSceneMode::Single);
}

void DownloadObbExample::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, expPath, logtxt, alreadyLogged, nextScene, downloadStarted, debugText1, debugText2, debugText3, dlBar,
              dlButton);
}

} // namespace starlume
