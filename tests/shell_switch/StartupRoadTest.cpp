// The start-up road from the title scene: camera permission, the dataset copy into the writable
// folder, the content bootstrap and the menu scene with the card scene.
#include "ShellFixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/AlertBox.h"
#include "shell/TimerScript.h"

namespace shelltest {
namespace {

using starlume::TimerScript;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class StartupRoad : public ShellTest {
protected:
    TimerScript& OpenTitle(const fs::path& packaged) {
        EXPECT_TRUE(world->scenes().LoadScene("Title"));
        TimerScript* timer = TimerScript::instance();
        timer->packagedDatasetFolder = packaged.string();
        return *timer;
    }
    fs::path packaged() const { return data / "packaged"; }
};

TEST_F(StartupRoad, MainButtonCopiesTheDatasetsAndReachesTheMenuWithTheCardScene) {
    Write(packaged() / "00_DIDA.xml", "<targets/>");
    Write(packaged() / "00_DIDA.dat", std::string("\x01\x02\x00\x03", 4));
    Write(data / "datasets" / "00_DIDA.xml", "stale"); // an older copy is overwritten
    TimerScript& timer = OpenTitle(packaged());
    world->Step();
    EXPECT_FALSE(timer.mainButton->interactable);
    world->StepSeconds(1.5);
    ASSERT_TRUE(timer.mainButton->interactable);
    EXPECT_EQ(timer.black->color.a, 0.f);

    timer.mainButton->Press();
    world->StepSeconds(3);
    EXPECT_FALSE(loaded("Title"));
    EXPECT_TRUE(loaded("Content Bootstrap"));
    EXPECT_TRUE(loaded("Main Menu"));
    EXPECT_TRUE(loaded("Combined AR Scene"));
    EXPECT_EQ(ReadAll(data / "datasets" / "00_DIDA.xml"), "<targets/>");
    EXPECT_EQ(ReadAll(data / "datasets" / "00_DIDA.dat"), std::string("\x01\x02\x00\x03", 4));
    EXPECT_TRUE(InOrder(kit->calls(), {"LoadDataset " + (data / "datasets").string(), "StartCamera"}));
    EXPECT_FALSE(starlume::Korvin::AlertBox::Instance()->isOpen());
    EXPECT_FALSE(world->scenes().GetSceneByName("Main Menu")->Find("LoadingCanvas/LoadingPanel")->activeSelf());
    EXPECT_FALSE(world->scenes().GetSceneByName("Main Menu")->Find("DialogCanvas/LoadingIcon")->activeSelf());
}

TEST_F(StartupRoad, AnUnreadablePackagedDatasetIsReportedAndStartUpGoesOnWithoutCards) {
    Write(packaged() / "00_DIDA.xml", "<targets/>"); // the .dat is missing
    TimerScript& timer = OpenTitle(packaged());
    world->StepSeconds(1.5);
    timer.mainButton->Press();
    world->StepSeconds(3);
    ASSERT_TRUE(loaded("Main Menu"));
    EXPECT_TRUE(loaded("Combined AR Scene"));
    auto* alert = starlume::Korvin::AlertBox::Instance();
    ASSERT_TRUE(alert && alert->isOpen());
    EXPECT_EQ(alert->headerText->text, "ERROR");
    EXPECT_NE(alert->messageText->text.find("00_DIDA.DAT"), std::string::npos);
    for (const std::string& call : kit->calls()) EXPECT_EQ(call.rfind("LoadDataset", 0), std::string::npos) << call;
    alert->OnConfirm();
    EXPECT_FALSE(alert->isOpen());
}

TEST_F(StartupRoad, MainButtonWaitsForTheCameraPermissionAnswer) {
    sl::Device::Shared().camera.SetStatus(sl::PermissionStatus::NotDetermined);
    TimerScript& timer = OpenTitle(packaged());
    world->StepSeconds(3);
    EXPECT_FALSE(timer.mainButton->interactable);
    sl::Device::Shared().camera.SetStatus(sl::PermissionStatus::Denied);
    world->StepSeconds(0.5);
    EXPECT_FALSE(timer.mainButton->interactable);
    world->StepSeconds(0.7);
    EXPECT_TRUE(timer.mainButton->interactable);
}

TEST_F(StartupRoad, EveryContentSceneOfTheSwitchIsALoadableScene) {
    // The second expansion is the nebulae pack's scene: its four bodies under their title.
    for (const char* name : {"Scene_Expansion2"}) {
        sl::Scene* scene = world->scenes().LoadScene(name, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene) << name;
        EXPECT_TRUE(scene->Find("Main Camera")) << name;
        sl::GameObject* title = scene->Find("Canvas/Title");
        ASSERT_TRUE(title) << name;
        EXPECT_EQ(title->GetComponent<sl::Text>()->text, "Nebulae");
        for (const char* body : {"Orion Nebula", "Crab Nebula", "Ring Nebula", "Eagle Nebula"})
            EXPECT_TRUE(scene->Find(std::string("Bodies/") + body)) << body;
        world->scenes().UnloadScene(name);
    }
    // The viewer and markerless scenes have builders of their own, each with its manager.
    const std::pair<const char*, const char*> viewers[] = {{"VR Combined AR Scene", "VRManager"},
                                                           {"Mixed Combined AR Scene", "VRManager"},
                                                           {"No tracker AR", "NoTrackerManager"}};
    for (const auto& [name, manager] : viewers) {
        sl::Scene* scene = world->scenes().LoadScene(name, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene) << name;
        EXPECT_TRUE(scene->Find(manager)) << name;
        world->scenes().UnloadScene(name);
    }
    // The hub and the games have builders of their own: a camera and a title of their own.
    const std::pair<const char*, const char*> games[] = {{"GameSelect", "Canvas/Title"},
                                                         {"FillInTheBlanks", "Canvas/TopBar/Title"},
                                                         {"GuessThePlanet", "Canvas/TopBar/Title"},
                                                         {"MatchOrder", "Canvas/TopBar/Title"}};
    for (const auto& [name, titlePath] : games) {
        sl::Scene* scene = world->scenes().LoadScene(name, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene) << name;
        EXPECT_TRUE(scene->Find("Main Camera")) << name;
        sl::GameObject* title = scene->Find(titlePath);
        ASSERT_TRUE(title) << name;
        EXPECT_FALSE(title->GetComponent<sl::Text>()->text.empty()) << name;
        world->scenes().UnloadScene(name);
    }
}

} // namespace
} // namespace shelltest
