// The mode and scene switch: what each mode loads and unloads, in which order, with which
// tracking-kit calls, and what happens when a switch is asked for while one runs.
#include "ShellFixture.h"

#include "audio/UniversalBGM.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "shell/AlertBox.h"
#include "shell/MainMenuExpandCollapse.h"
#include "vr/VRManager.h"

namespace shelltest {
namespace {

using starlume::ArvrManager;

TEST_F(ShellTest, VrFromArLoadsTheCardSceneOnceBeforeTheStereoSceneAndEndsWithTheCameraOff) {
    StartMenu();
    switcher().ARVRMode("VR");
    EXPECT_FALSE(switcher().isSelectButtonsClickable);
    world->Step();
    EXPECT_TRUE(monitor().isSceneLoading);
    EXPECT_TRUE(menuObject("LoadingCanvas/LoadingPanel")->activeSelf());
    world->StepSeconds(12);

    EXPECT_EQ(sceneLog, (std::vector<std::string>{"unload Combined AR Scene", "load Combined AR Scene",
                                                  "unload Combined AR Scene", "load VR Combined AR Scene"}));
    EXPECT_EQ(monitor().currentSceneState, State::VR);
    EXPECT_FALSE(kit->cameraRunning());
    EXPECT_FALSE(kit->cameraImageShown());
    EXPECT_TRUE(InOrder(kit->calls(), {"ReassociateTargets", "StartCamera", "SetTrackingMode ViewerVR",
                                       "SetCameraImageBackground off", "StopCamera", "SetTrackingMode ViewerVR"}));
    EXPECT_FALSE(monitor().isSceneLoading);
    EXPECT_TRUE(switcher().isSelectButtonsClickable);
    EXPECT_FALSE(menuObject("LoadingCanvas/LoadingPanel")->activeSelf());
    EXPECT_EQ(switcher().vrButton->color, ArvrManager::kHighlight);
    EXPECT_FALSE(menuObject("VRCamera/Head/BackgroundPlane")->activeSelf());
}

TEST_F(ShellTest, AModeAskedForWhileASwitchRunsOnlyRunsTheAlwaysSteps) {
    StartMenu();
    switcher().ARVRMode("Mixed");
    world->StepSeconds(0.2);
    switcher().ARVRMode("VR");
    switcher().SetNonArScene("Planets");
    switcher().ARVRMode("NonAR");
    EXPECT_EQ(monitor().currentSceneState, State::Mixed);
    world->StepSeconds(10);
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"unload Combined AR Scene", "load Mixed Combined AR Scene"}));
    EXPECT_EQ(monitor().currentSceneState, State::Mixed);
    EXPECT_TRUE(InOrder(kit->calls(), {"SetTrackingMode ViewerARWithDeviceTracking", "StartCamera",
                                       "SetCameraImageBackground on", "SetTrackingMode ViewerARWithDeviceTracking"}));
}

TEST_F(ShellTest, TheModeAlreadyLoadedStopsNarrationAndCollapsesMenusButLoadsNothing) {
    StartMenu();
    auto* bgm = starlume::UniversalBGM::instance();
    ASSERT_TRUE(bgm);
    auto clip = std::make_shared<sl::AudioClip>();
    clip->length = 30;
    bgm->audioSourceVO->clip = clip;
    bgm->audioSourceVO->Play();
    ASSERT_TRUE(bgm->audioSourceVO->isPlaying());
    switcher().ARVRMode("AR");
    EXPECT_TRUE(switcher().isSelectButtonsClickable);
    EXPECT_FALSE(bgm->audioSourceVO->isPlaying());
    EXPECT_FALSE(bgm->audioSourceVO->clip);
    world->StepSeconds(3);
    EXPECT_TRUE(sceneLog.empty());
    EXPECT_FALSE(monitor().isSceneLoading);
}

struct NonArCase {
    const char* selection;
    const char* loads; // nullptr: nothing
    bool buttonHighlighted;
};

class NonArSelection : public ShellTest, public ::testing::WithParamInterface<NonArCase> {};

TEST_P(NonArSelection, LoadsItsSceneOverTheMenuAndLiftsTheOverlay) {
    const NonArCase& c = GetParam();
    StartMenu();
    switcher().SetNonArScene(c.selection);
    switcher().ARVRMode("NonAR");
    world->StepSeconds(6);
    std::vector<std::string> expected{"unload Combined AR Scene"};
    if (c.loads) expected.push_back(std::string("load ") + c.loads);
    EXPECT_EQ(sceneLog, expected);
    EXPECT_EQ(monitor().currentSceneState, State::NonAR);
    EXPECT_EQ(switcher().nonArButton->color == ArvrManager::kHighlight, c.buttonHighlighted);
    EXPECT_TRUE(switcher().isSelectButtonsClickable);
    EXPECT_FALSE(monitor().isSceneLoading);
    EXPECT_EQ(sl::World::Get().time.targetFrameRate, 45);
    EXPECT_TRUE(menuObject("Cards") && !menuObject("Cards")->activeSelf());

    // The same selection again sets the state and loads nothing.
    sceneLog.clear();
    switcher().ARVRMode("NonAR");
    world->StepSeconds(4);
    if (c.loads) {
        EXPECT_TRUE(sceneLog.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NonArSelection,
                         ::testing::Values(NonArCase{"Planets", "Scene_Solarsystem", true},
                                           NonArCase{"Galaxies", "Scene_Galaxies", true},
                                           NonArCase{"Game", "GameSelect", false},
                                           NonArCase{"NoTrackerAR", "No tracker AR", true},
                                           NonArCase{"Nowhere", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.selection); });

TEST_F(ShellTest, MarkerlessSceneStartsTheDeviceAndGroundPlaneTrackers) {
    StartMenu();
    switcher().SetNonArScene("NoTrackerAR");
    switcher().ARVRMode("NonAR");
    world->StepSeconds(6);
    EXPECT_TRUE(InOrder(kit->calls(), {"ReassociateTargets", "SetTrackingMode HandheldAR", "StartCamera",
                                       "SetTrackingMode HandheldARWithDeviceTracking", "ReassociateTargets",
                                       "SetDeviceTracker on", "SetGroundPlaneTracker on"}));
    EXPECT_TRUE(menuObject("VRCamera")->activeSelf());
}

TEST_F(ShellTest, ARefusedModeChangeIsRetriedEachFrameWithTheOverlayUp) {
    StartMenu();
    switcher().ARVRMode("Mixed");
    kit->refusals = 20; // two thirds of a second of frames
    world->StepSeconds(1.4);
    EXPECT_GT(kit->refusals, 0);
    EXPECT_NE(kit->trackingMode(), starlume::tracking::TrackingMode::ViewerARWithDeviceTracking);
    EXPECT_TRUE(monitor().isSceneLoading);
    EXPECT_FALSE(switcher().isSelectButtonsClickable);
    world->StepSeconds(8);
    EXPECT_EQ(kit->refusals, 0);
    EXPECT_EQ(kit->trackingMode(), starlume::tracking::TrackingMode::ViewerARWithDeviceTracking);
    EXPECT_FALSE(monitor().isSceneLoading);
}

TEST_F(ShellTest, ASignInStateChangeInVrSwitchesBackToTheCardScene) {
    StartMenu();
    switcher().ARVRMode("VR");
    world->StepSeconds(12);
    ASSERT_TRUE(loaded("VR Combined AR Scene"));
    sceneLog.clear();

    // Every change of the signed-in state after the first reloads the card scene.
    starlume::AccountSceneManager::instance()->ReloadMainScene();
    world->StepSeconds(6);
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"unload VR Combined AR Scene", "load Combined AR Scene"}));
    EXPECT_EQ(monitor().currentSceneState, State::AR);
    EXPECT_TRUE(kit->cameraImageShown());
    EXPECT_EQ(kit->trackingMode(), starlume::tracking::TrackingMode::HandheldAR);
    EXPECT_TRUE(menuObject("Cards")->activeSelf());
}

TEST_F(ShellTest, ReloadSceneSwapsTheLoadedQuizGame) {
    StartMenu();
    switcher().ReloadScene("MatchOrder"); // no game loaded: just loads
    world->StepSeconds(1);
    EXPECT_TRUE(loaded("MatchOrder"));
    switcher().ReloadScene("GuessThePlanet");
    world->StepSeconds(1);
    EXPECT_FALSE(loaded("MatchOrder"));
    EXPECT_TRUE(loaded("GuessThePlanet"));
    EXPECT_TRUE(loaded("Combined AR Scene"));
}

TEST_F(ShellTest, DeselectingMenusMarksTheLoadedScenesButton) {
    StartMenu();
    switcher().nonArCollapsiblePanel->OnExpand();
    switcher().vrButton->color = ArvrManager::kHighlight;
    switcher().DeselectCollapsibleMenus();
    EXPECT_EQ(switcher().arButton->color, ArvrManager::kHighlight);
    EXPECT_EQ(switcher().vrButton->color, ArvrManager::kIdle);
}

TEST_F(ShellTest, AKitThatNeverTakesTheViewerModeEndsInTheAlertAndBackInCardMode) {
    StartMenu();
    kit->refusals = ArvrManager::kModeAttempts; // every attempt of the VR switch, none after
    switcher().ARVRMode("VR");
    world->StepSeconds(25);
    EXPECT_TRUE(loaded("Combined AR Scene"));
    EXPECT_FALSE(loaded("VR Combined AR Scene"));
    EXPECT_EQ(monitor().currentSceneState, State::AR);
    EXPECT_FALSE(monitor().isSceneLoading);
    EXPECT_FALSE(menuObject("LoadingCanvas/LoadingPanel")->activeSelf());
    EXPECT_TRUE(switcher().isSelectButtonsClickable);
    auto* alert = starlume::Korvin::AlertBox::Instance();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageText->text, "THIS DEVICE CANNOT SHOW THE VIEWER MODE."); // the box shows it in capitals
}

TEST_F(ShellTest, LeavingTheViewerSceneStopsItsClicks) {
    StartMenu();
    switcher().ARVRMode("VR");
    world->StepSeconds(12);
    ASSERT_TRUE(loaded("VR Combined AR Scene"));
    starlume::VRManager* viewer = starlume::VRManager::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isSceneActive);
    switcher().ARVRMode("AR");
    EXPECT_FALSE(viewer->isSceneActive);
    const int clicks = viewer->clicks;
    viewer->OnClick();
    EXPECT_EQ(viewer->clicks, clicks);
    world->StepSeconds(12);
    EXPECT_EQ(starlume::VRManager::instance(), nullptr);
    // Back in card mode the rig's camera draws nothing over the AR camera's view and picture.
    auto* head = menuObject("VRCamera/Head")->GetComponent<sl::Camera>();
    EXPECT_EQ(head->cullingMask, 0);
    EXPECT_EQ(head->clearFlags, sl::CameraClearFlags::Nothing);
    EXPECT_EQ(head->stereoHalfSeparation, 0);
}

} // namespace
} // namespace shelltest
