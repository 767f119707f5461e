// The solar-system explorer scene over the menu scene: focusing and leaving bodies, navigation
// requests, taps and drags, the labels, the orbit view on the calculator's orbits, the
// revolution and volume dials, and the leader lines.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/services/Settings.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "explorer/CamController.h"
#include "explorer/HeavenlyObject.h"
#include "explorer/LineDrawer.h"
#include "explorer/PlanetSelector.h"
#include "explorer/Structure.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "scenes/SceneRegistry.h"

using namespace starlume;

namespace {

// Sets up the explorer as a player would find it: the menu scene is loaded first, the solar system
// is added to it, and the world is stepped until the camera has come to rest. The tests share the
// world w and the controller cc. They call cc's handlers or send taps, step the world, and read
// the result from cc's public state. Focus and Unfocus start a flight, so Arrive follows where the
// arrived view matters, and Navigate gives a waiting navigation request time to be dealt with.
struct Explorer : ::testing::Test {
    sl::TestWorld w;
    sl::Scene* scene = nullptr;
    CamController* cc = nullptr;

    void SetUp() override {
        RegisterScenes(w.scenes());
        w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
        scene = w.scenes().LoadScene("Scene_Solarsystem", sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene);
        w.StepSeconds(0.3);
        cc = CamController::Instance();
        ASSERT_TRUE(cc && cc->enabled());
        Arrive();
    }
    void Arrive() {
        // Ends at once if the flag is already true, so it relies on Focus and Unfocus clearing
        // isObjectInFocus themselves, before any step. The 1200 steps are a bound that turns a
        // flight without end into a failure and not a hang.
        for (int i = 0; i < 1200 && !cc->isObjectInFocus; ++i) w.Step();
        ASSERT_TRUE(cc->isObjectInFocus);
    }
    // Takes the raw index into cc->planets, where 2 is the Earth and 7 is Neptune. The tests reach
    // the Sun and the Moon through cc->sun, cc->moon or PlanetAt.
    sl::Transform* Planet(int i) { return cc->planets[static_cast<std::size_t>(i)].get(); }
    void Navigate() { w.StepSeconds(0.3); }
};

TEST_F(Explorer, FocusingOneBodyAfterAnotherStillLeadsBackToTheOverview) {
    // Must be read before the first Focus, which replaces camPosTarget with the body's close-up.
    sl::Transform* overview = cc->camPosTarget.get();
    cc->Focus(Planet(2));
    Arrive();
    cc->Focus(Planet(4));
    Arrive();
    EXPECT_EQ(cc->PlanetIndex(), 4);
    cc->Unfocus();
    // State and target change inside the Unfocus call, so they are checked before any step; the
    // camera itself gets there only after Arrive.
    EXPECT_EQ(cc->state, 0);
    EXPECT_EQ(cc->camPosTarget.get(), overview) << "back to the overview, not the Earth's close-up";
    Arrive();
    EXPECT_LT(sl::Vector3::Distance(cc->camera_main->position(), overview->position()), cc->minDistance);
}

TEST_F(Explorer, ArrivalPlaysTheNarrationAndPointsTheNavigator) {
    cc->Focus(Planet(2));
    // The navigator numbers its symbols differently from the planets: planet 2 stands at symbol 5.
    // Focus sets it at once, before the camera arrives.
    EXPECT_EQ(cc->button_sliderHead_navigation->symbolIndex, 5);
    Arrive();
    ASSERT_TRUE(cc->audioSource_VO);
    EXPECT_TRUE(cc->audioSource_VO->isPlaying());
    EXPECT_EQ(cc->text_objectName->text, "EARTH");
    EXPECT_TRUE(cc->CloseViewCamera()->enabled());
    cc->PlayAudio(nullptr, CamController::AudioType::VO); // the narration button pauses
    EXPECT_FALSE(cc->audioSource_VO->isPlaying());
}

TEST_F(Explorer, PreviousFromTheMoonIsTheSunAfterATapFocus) {
    // A tap focus sets a navigation index; the Moon focused after it must not step from there.
    sl::RaycastHit hit;
    // The ray starts 10 units from the Earth along z and points at its centre, which yields a hit
    // record like a tap's. Focus(hit) needs a real hit, hence the ASSERT.
    ASSERT_TRUE(sl::physics::Raycast(sl::Ray{Planet(2)->position() + sl::Vector3{0, 0, -10}, {0, 0, 1}}, hit));
    cc->Focus(hit);
    Arrive();
    cc->Focus(cc->moon.get());
    Arrive();
    // The index changes at once and the body only after Navigate. Stepping back from a left-over
    // Earth index of 2 would give 1, not the Sun.
    cc->HandleButton_Navigation(-1);
    EXPECT_EQ(cc->curNavIndex, CamController::kSun);
    Navigate();
    EXPECT_EQ(cc->PlanetIndex(), CamController::kSun);
}

TEST_F(Explorer, NavigationRequestsThatNameNothingOrTheBodyInViewAreDropped) {
    cc->Focus(Planet(7));
    Arrive();
    cc->HandleButton_Navigation(1); // past Neptune
    EXPECT_EQ(cc->navTimer, 0);
    // Writing curNavIndex and navTimer directly plants a waiting request without going through the
    // button handler. Index 9 names no body, so the view stays on 7 and both fields return to
    // their resting values, -1 and 0.
    cc->curNavIndex = 9; // as a stale navigator once could
    cc->navTimer = 1;
    Navigate();
    EXPECT_EQ(cc->PlanetIndex(), 7);
    EXPECT_EQ(cc->navTimer, 0);
    EXPECT_EQ(cc->curNavIndex, -1);
    cc->curNavIndex = 7; // the body already in view
    cc->navTimer = 1;
    Navigate();
    EXPECT_EQ(cc->navTimer, 0) << "no request is left to fire later";
    // A valid request after the two dropped ones shows that dropping leaves navigation working.
    cc->curNavIndex = 3;
    cc->navTimer = 1;
    Navigate();
    EXPECT_EQ(cc->PlanetIndex(), 3);
}

TEST_F(Explorer, ArrowsStopAtTheEndsAndForTheSun) {
    struct Case {
        int body;
        bool previous, next;
    };
    // Body 0 has nothing before it, 7 has nothing after it, 8 is the Sun with neither arrow, and 3
    // sits between neighbours. PlanetAt is used because the list goes past the last planet.
    for (const Case c : {Case{0, false, true}, Case{7, true, false}, Case{8, false, false}, Case{3, true, true}}) {
        cc->Focus(cc->PlanetAt(c.body));
        Arrive();
        EXPECT_EQ(cc->button_previous->interactable, c.previous) << c.body;
        EXPECT_EQ(cc->button_next->interactable, c.next) << c.body;
    }
}

TEST_F(Explorer, TheBackKeyClosesTheInteriorFirstThenLeaves) {
    cc->Focus(Planet(3));
    Arrive();
    cc->toggle_structure->SetIsOn(true);
    // The lookup depends on the order of children in the scene: Structure sits on the planet's
    // fifth child, so moving children about breaks this line.
    Structure* structure = Planet(3)->GetChild(4)->gameObject()->GetComponent<Structure>();
    // The interior opens over time, so isOpen is read only after two seconds; closing gets the
    // same wait below.
    w.StepSeconds(2);
    ASSERT_TRUE(structure->isOpen);
    cc->OnBackKey();
    EXPECT_EQ(cc->state, 1) << "the first press only returns to the outside view";
    EXPECT_TRUE(cc->toggle_info->isOn());
    w.StepSeconds(2);
    EXPECT_FALSE(structure->isOpen);
    cc->OnBackKey();
    EXPECT_EQ(cc->state, 0);
}

TEST_F(Explorer, TapsFocusPlanetsButNotTheMoonOrTheBodyInView) {
    // The Camera component is on the first child of camera_main, while camera_main is the
    // transform whose position the tests follow.
    sl::Camera* camera = cc->camera_main->GetChild(0)->gameObject()->GetComponent<sl::Camera>();
    // Projects the body's position to screen pixels and taps there, so the request passes through
    // input and picking and not straight to Focus. The eight steps let the tap be handled.
    auto tapOn = [&](sl::Transform* t) {
        const sl::Vector3 p = camera->WorldToScreenPoint(t->position());
        w.Tap({p.x, p.y});
        w.Step(8);
    };
    tapOn(Planet(5));
    EXPECT_EQ(cc->PlanetIndex(), 5);
    EXPECT_EQ(cc->curNavIndex, -1);
    EXPECT_EQ(cc->navTimer, 0);
    Arrive();
    // Back to the overview first, so that state 0 after the Moon's tap can only mean that nothing
    // was focused.
    cc->Unfocus();
    Arrive();
    tapOn(cc->moon.get());
    EXPECT_EQ(cc->state, 0) << "the Moon is not picked by a tap";
}

TEST_F(Explorer, DraggingTurnsTheCameraOnlyInTheOrbitOverview) {
    const sl::Vector3 before = cc->camera_main->position();
    cc->CheckDrag({300, 0});
    w.Step(10);
    EXPECT_EQ(cc->camera_main->position(), before) << "the aligned overview stays put";
    cc->toggle_orbitView->SetIsOn(true);
    Arrive();
    const sl::Vector3 start = cc->camera_main->position();
    cc->CheckDrag({600, 0});
    w.Step(10);
    EXPECT_GT(sl::Vector3::Distance(cc->camera_main->position(), start), 1);
    // An equal distance from the origin before and after tells a turn from a zoom or a sideways
    // slide, which the check above would also accept.
    EXPECT_NEAR(cc->camera_main->position().Magnitude(), start.Magnitude(), 0.05f) << "round the centre";
}

TEST_F(Explorer, LabelsBehindTheCameraAreHidden) {
    w.Step();
    EXPECT_TRUE(cc->text_planetNames[0]->enabled());
    // Turn the camera round: every planet is behind it.
    cc->camera_main->SetRotation(sl::Quaternion::LookRotation({0, 0, -1}));
    w.Step();
    // A point behind a perspective camera still projects to screen coordinates, so its label has
    // to be switched off and can't be left to fall outside the screen.
    for (const auto& label : cc->text_planetNames) EXPECT_FALSE(label->enabled());
}

TEST_F(Explorer, OrbitViewMovesPlanetsAlongTheCalculatorsOrbits) {
    cc->toggle_orbitView->SetIsOn(true);
    OrbitCalculator* calculator = cc->orbitCalculator.get();
    ASSERT_TRUE(calculator && calculator->activated);
    w.Step();
    const sl::Vector3 a = Planet(2)->position();
    w.StepSeconds(1);
    const sl::Vector3 b = Planet(2)->position();
    // Stays 0 if the calculator has no entry for the Earth, and the radius check below then fails.
    // The orbit lies in the xz plane, so y is left out of both centre and distance.
    float radius = 0;
    sl::Vector3 centre;
    for (const auto& entry : calculator->heavenlyObjects)
        if (entry.objectBody.get() == Planet(2)) {
            radius = entry.distance;
            centre = {entry.stats->orbitCenter.x, 0, entry.stats->orbitCenter.z};
        }
    EXPECT_GT(sl::Vector3::Distance(a, b), 1);
    EXPECT_NEAR(std::hypot(b.x - centre.x, b.z - centre.z), radius, 0.05f) << "on the calculator's orbit";
    EXPECT_NEAR(sl::Vector3::Distance(cc->moon->position(), b), 1.0f, 1.0f) << "the Moon keeps to the Earth";
    // The calculator stops at once, but the planets take time to travel back to their places in
    // the row, hence the six seconds before the position check.
    cc->toggle_alignedView->SetIsOn(true);
    EXPECT_FALSE(calculator->activated);
    w.StepSeconds(6);
    EXPECT_LT(sl::Vector3::Distance(Planet(2)->position(), cc->alignedPositions[2]), 0.05f);
}

TEST_F(Explorer, RevolutionReadBackKeepsAPlanetsSpeed) {
    cc->toggle_orbitView->SetIsOn(true);
    // The tolerances scale with the multiplier: at 16 the speed may drift by 0.0016 after a mode
    // change, and by 0.00016 in the bare conversion to a dial value and back.
    for (const float m : {0.5f, 4.f, 16.f, 81.f}) {
        auto* earth = Planet(2)->gameObject()->GetComponent<HeavenlyObject>();
        cc->curOrbitPlanetIndex = 2;
        earth->revSpdModifier = m;
        // Both toggles are set silently, so the handler runs once, by the explicit call, when the
        // pair already agrees.
        cc->toggle_revGen->SetIsOnWithoutNotify(false);
        cc->toggle_revIndiv->SetIsOnWithoutNotify(true);
        cc->HandleToggleGroup_RevolutionMode(true);
        EXPECT_NEAR(earth->revSpdModifier, m, m * 1e-4f) << "entering one-planet mode changed it";
        cc->HandleToggleGroup_OrbitPlanetToggles(cc->toggles_planetSymbols[2].get());
        cc->toggles_planetSymbols[2]->SetIsOn(true);
        EXPECT_NEAR(earth->revSpdModifier, m, m * 1e-4f) << "choosing the planet changed it";
        EXPECT_NEAR(CamController::RevolutionMultiplier(CamController::RevolutionSliderValue(m)), m, m * 1e-5f);
    }
}

TEST_F(Explorer, EachVolumeIsStoredWhenItsOwnDialMoves) {
    sl::Settings& settings = sl::Settings::Shared();
    // The three dials get different values, so a dial that stored under another's key would show.
    // The default of -1 lies outside the dial's range and can't pass for a stored value.
    cc->slider_volumeVO->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(settings.GetFloat("volumeVO", -1), 0.25f);
    cc->slider_volumeAmbient->SetNormalizedValue(0.4f);
    EXPECT_FLOAT_EQ(settings.GetFloat("volumeAmbient", -1), 0.4f);
    cc->slider_volumeBGM->SetNormalizedValue(0.7f);
    EXPECT_FLOAT_EQ(settings.GetFloat("volumeBGM", -1), 0.7f);
    // Read last, to show that the narration source follows its own dial and that moving the other
    // two left it alone.
    EXPECT_FLOAT_EQ(cc->audioSource_VO->volume, 0.25f);
}

TEST_F(Explorer, LeaderLinesWaitForAScreenWithWidth) {
    cc->Focus(Planet(2));
    Arrive();
    sl::GameObject* labels = sl::GameObject::CreateUI("Labels", cc->canvas_structureLabels->transform());
    auto* group = labels->AddComponent<sl::CanvasGroup>();
    sl::GameObject* label = sl::GameObject::CreateUI("Label", labels->transform());
    sl::GameObject* lineObject = sl::GameObject::CreateUI("Line", labels->transform());
    lineObject->AddComponent<sl::Image>();
    auto* line = lineObject->AddComponent<LineDrawer>();
    // The drawer gets both ends of its line and its group before the first step, so it never runs
    // half set up.
    line->targetText = sl::Ref<sl::RectTransform>(label->rectTransform());
    line->targetObject = sl::Ref<sl::Transform>(Planet(2));
    line->cg = sl::Ref<sl::CanvasGroup>(group);
    w.Step(2);
    const sl::Vector2 drawn = lineObject->rectTransform()->sizeDelta();
    // A drawn length above zero is needed first; otherwise the unchanged size below would prove
    // nothing.
    EXPECT_GT(drawn.x, 0);
    w.screen.width = 0; // minimised: the line keeps its last length instead of an infinite one
    w.Step(2);
    EXPECT_EQ(lineObject->rectTransform()->sizeDelta(), drawn);
}

} // namespace

namespace {

TEST_F(Explorer, PlanetButtonsTakeOnePressAtATimeAndADoubleTapFocuses) {
    cc->Focus(Planet(1));
    Arrive();
    cc->GoToPlanetIndex(3);
    cc->GoToPlanetIndex(5); // within the lock-out: not taken
    EXPECT_EQ(cc->curNavIndex, 3);
    w.StepSeconds(0.5);
    EXPECT_EQ(cc->PlanetIndex(), 3);
    cc->Unfocus();
    Arrive();
    auto* selector = cc->planetSelectionMenu->GetComponent<PlanetSelector>();
    sl::Toggle* toggle = sl::GameObject::CreateUI("Toggle")->AddComponent<sl::Toggle>();
    // Despite its name, GetIndex hands the selector the planet that the following taps refer to,
    // here 6.
    selector->GetIndex(6);
    selector->HandleTap(toggle);
    w.StepSeconds(1.1); // too slow: forgotten
    // The taps fall at 0, 1.1 and 1.4 seconds. The second comes too late to pair with the first
    // but starts a new pair, which the third completes 0.3 seconds later.
    selector->HandleTap(toggle);
    EXPECT_EQ(cc->state, 0);
    w.StepSeconds(0.3);
    selector->HandleTap(toggle);
    EXPECT_EQ(cc->PlanetIndex(), 6);
}

} // namespace

namespace {

// The close view keeps the body clear of the description on the left, and a description too
// long for its box (the Sun's) is set smaller instead of cut off.
TEST_F(Explorer, TheCloseViewKeepsTheBodyAndItsDescriptionInSight) {
    cc->Focus(Planet(2));
    Arrive();
    w.StepSeconds(3); // the camera settles on its look point
    const sl::Vector3 earth = cc->CloseViewCamera()->WorldToViewportPoint(Planet(2)->position());
    // Viewport x runs from 0 at the left edge to 1 at the right, so 0.55 is just past the middle.
    EXPECT_GT(earth.x, 0.55f) << "the Earth stands right of the middle";
    EXPECT_EQ(cc->text_objectDesc->fontSize, cc->descriptionFontSize) << "a short description keeps its size";

    cc->Focus(cc->sun.get());
    Arrive();
    sl::Text* text = cc->text_objectDesc.get();
    const sl::Vector2 box = text->gameObject()->rectTransform()->size();
    EXPECT_LT(text->fontSize, cc->descriptionFontSize);
    // Measures the text at its reduced size, wrapped to the box's width, because a smaller font
    // changes the line breaks as well as the line height.
    const float height =
        sl::CurrentTextMetrics().Measure({text->text, text->font, text->fontSize, text->bold, box.x}).y;
    EXPECT_LE(height, box.y) << "the Sun's description fits its box";
}

} // namespace
