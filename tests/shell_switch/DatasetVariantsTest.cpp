// The other first-scene variants of the dataset copy: the extractor that moves on to the splash
// scene, and the expansion-file start.
#include "ShellFixture.h"

#include <fstream>

#include "content/DatasetFiles.h"
#include "content/DownloadObbExample.h"
#include "content/ExpansionFiles.h"
#include "content/ObbExtractor.h"
#include "engine/ui/Graphic.h"

namespace shelltest {
namespace {

using starlume::DownloadObbExample;
using starlume::content::ExpansionFiles;

TEST_F(ShellTest, ExtractorCopiesTheCardDatasetsAndLoadsTheSplashScene) {
    sl::GameObject::CreateIn(*world->scene, "Extractor")->AddComponent<starlume::ObbExtractor>();
    world->StepSeconds(0.5);
    EXPECT_TRUE(loaded("0-Splash"));
    EXPECT_FALSE(loaded("Test"));
    const fs::path packaged = starlume::content::PackagedDatasetFolder();
    for (std::string_view file : starlume::content::kCardDatasetFiles)
        EXPECT_EQ(fs::exists(data / "datasets" / file), fs::exists(packaged / file)) << file;
}

class ExpansionStart : public ShellTest {
protected:
    void TearDown() override {
        ExpansionFiles::Platform() = ExpansionFiles{};
        ShellTest::TearDown();
    }
    DownloadObbExample* Make() {
        sl::GameObject* go = sl::GameObject::CreateIn(*world->scene, "Expansion");
        auto* start = go->AddComponent<DownloadObbExample>();
        start->debugText1 = sl::GameObject::CreateIn(*world->scene, "Debug1", nullptr, true)->AddComponent<sl::Text>();
        start->debugText2 = sl::GameObject::CreateIn(*world->scene, "Debug2", nullptr, true)->AddComponent<sl::Text>();
        start->dlButton = sl::GameObject::CreateIn(*world->scene, "DownloadButton");
        return start;
    }
};

TEST_F(ExpansionStart, WithoutExternalStorageItStopsWithItsNoticeAndStays) {
    DownloadObbExample* start = Make();
    world->StepSeconds(3);
    EXPECT_EQ(start->debugText2->text, "External storage is not available!");
    EXPECT_FALSE(start->debugText1->text.empty());
    EXPECT_TRUE(loaded("Test"));
    EXPECT_FALSE(start->alreadyLogged);
}

TEST_F(ExpansionStart, PollsEveryHalfSecondUntilTheMainFileExistsThenMovesOn) {
    const fs::path folder = data / "obb";
    const fs::path mainFile = folder / "main.obb";
    fs::create_directories(folder);
    ExpansionFiles::Platform().folder = [folder] { return std::optional<fs::path>(folder); };
    ExpansionFiles::Platform().mainFile = [mainFile](const fs::path&) {
        return fs::exists(mainFile) ? std::optional<fs::path>(mainFile) : std::nullopt;
    };
    DownloadObbExample* start = Make();
    world->StepSeconds(1.9); // polls at 0, 0.5, 1.0 and 1.5 s
    std::size_t waits = 0;
    for (std::size_t at = start->logtxt.find("waiting mainPath"); at != std::string::npos;
         at = start->logtxt.find("waiting mainPath", at + 1))
        ++waits;
    EXPECT_EQ(waits, 4u);
    EXPECT_FALSE(start->dlButton->activeSelf());
    std::ofstream(mainFile) << "expansion";
    world->StepSeconds(2);
    EXPECT_TRUE(loaded("Main Menu exp"));
}

} // namespace
} // namespace shelltest
