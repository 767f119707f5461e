// The body explorers over the menu scene: the moons explorer's planet and moon choice and its
// navigation, the probes explorer's wrap-around and dimension labels, the stars explorer's
// paging dial and panel, and the gallery scenes loading with their bodies and panels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "explorer/moons/Controller_Moons.h"
#include "explorer/navigators/Slider_Navigator.h"
#include "explorer/satellites/Controller_Satellites.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/GenericSliderNavigator.h"
#include "scenes/SceneRegistry.h"

using namespace starlume;

namespace {

struct BodyScene : ::testing::Test {
    sl::TestWorld w;
    sl::Scene* scene = nullptr;

    void Load(const char* name) {
        RegisterScenes(w.scenes());
        w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
        scene = w.scenes().LoadScene(name, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene);
        w.StepSeconds(1.2);
    }
    template <class T> T* Controller() { return w.scenes().FindObjectOfType<T>(); }
};

std::string NameOf(const sl::Component* c) { return c ? c->gameObject()->name() : std::string("(none)"); }

// A scene loaded over the menu scene in a world of its own, settled after its opening flight.
sl::Scene* LoadOverMenu(sl::TestWorld& w, const char* name, double settle) {
    RegisterScenes(w.scenes());
    w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
    sl::Scene* scene = w.scenes().LoadScene(name, sl::LoadSceneMode::Additive);
    if (scene) w.StepSeconds(settle);
    return scene;
}

// --- moons ---------------------------------------------------------------------------------------

struct MoonsScene : BodyScene {
    Controller_Moons* c = nullptr;
    void SetUp() override {
        Load("Scene_Moons");
        c = Controller<Controller_Moons>();
        ASSERT_TRUE(c);
    }
};

TEST_F(MoonsScene, PickingJupiterFocusesIoAndPlaysItsNarrationAfterOneSecond) {
    EXPECT_EQ(NameOf(c->curMoon.get()), "Moon");
    c->toggles_planet[2]->SetIsOn(true);
    w.StepSeconds(0.5);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Io");
    EXPECT_FALSE(c->isObjectInFocus) << "still flying";
    w.StepSeconds(0.7);
    EXPECT_TRUE(c->isObjectInFocus);
    ASSERT_TRUE(c->audioSource_vo);
    EXPECT_TRUE(c->audioSource_vo->isPlaying());
    EXPECT_EQ(c->text_moonName->text, "Io");
    EXPECT_EQ(c->text_planet->text, "Jupiter");
    EXPECT_EQ(c->numberingText->text, "1/4");
}

TEST_F(MoonsScene, ThreeQuickNextsSwitchThePlanetOnceASecondAfterTheLast) {
    ASSERT_EQ(c->curNavIndex, 1); // the Earth
    for (int i = 0; i < 3; ++i) {
        c->HandleButton_Navigation(1);
        w.StepSeconds(0.3);
    }
    EXPECT_EQ(c->curNavIndex, 4);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Moon") << "not switched before the second is up";
    w.StepSeconds(0.9);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Titania");
    EXPECT_TRUE(c->toggles_planet[4]->isOn());
    for (const auto& t : c->toggles_moons) // only Uranus's moon toggles are shown
        EXPECT_EQ(t->gameObject()->activeSelf(), t->gameObject()->name().ends_with("_4")) << NameOf(t.get());
}

TEST_F(MoonsScene, EveryGroupIsReachedAndTheEndsHold) {
    // Seven groups (Pluto's Charon the seventh) on a picker of six bands: the last is still reached.
    for (int i = 0; i < 8; ++i) c->HandleButton_Navigation(1);
    EXPECT_EQ(c->curNavIndex, 6);
    w.StepSeconds(2.2);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Charon");
    EXPECT_EQ(c->text_moonType->text, "Regular");
    c->HandleButton_Navigation(0); // neither direction: nothing moves
    EXPECT_EQ(c->curNavIndex, 6);
    for (int i = 0; i < 9; ++i) c->HandleButton_Navigation(-1);
    EXPECT_EQ(c->curNavIndex, 0);
}

TEST_F(MoonsScene, TheChosenMoonCannotBeChosenAgainAndDraggingWaitsForTheFlight) {
    c->toggles_planet[2]->SetIsOn(true);
    w.StepSeconds(1.5);
    sl::Toggle* europa = nullptr;
    for (const auto& t : c->toggles_moons)
        if (t->gameObject()->name() == "Moon_Europa_2") europa = t.get();
    ASSERT_TRUE(europa);
    europa->SetIsOn(true);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Europa");
    EXPECT_FALSE(europa->interactable);
    EXPECT_EQ(c->numberingText->text, "2/4");
    c->CheckDrag({40, 0});
    EXPECT_EQ(c->dragX, 0) << "no orbiting during the flight";
    w.StepSeconds(1.2);
    c->CheckDrag({40, 0});
    EXPECT_GT(c->dragX, 0);
    // The zoom range is half to twice the distance measured on arrival.
    EXPECT_NEAR(c->slider->minValue, c->bodyDistance * 0.5f, 1e-3f);
    EXPECT_NEAR(c->slider->maxValue, c->bodyDistance * 2, 1e-3f);
}

TEST_F(MoonsScene, AGroupWithoutMoonsOrTogglesKeepsTheMoonInView) {
    sl::GameObject* empty = sl::GameObject::CreateIn(*scene, "Empty", nullptr);
    sl::GameObject* toggleObject = sl::GameObject::CreateIn(*scene, "Empty Toggle", nullptr, true);
    auto* toggle = toggleObject->AddComponent<sl::Toggle>();
    toggle->group = c->toggles_planet[0]->group;
    c->planets.emplace_back(empty->transform());
    c->toggles_planet.emplace_back(toggle);
    c->curNavIndex = static_cast<int>(c->planets.size()) - 1;
    c->CheckPlanetToggle(c->curNavIndex); // no moons, and no moon toggles of that group
    w.StepSeconds(1.2);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Moon");
    EXPECT_TRUE(c->toggles_curMoons.empty());
}

// --- probes ----------------------------------------------------------------------------------------

struct SatellitesScene : BodyScene {
    Controller_Satellites* c = nullptr;
    void SetUp() override {
        Load("Scene_Satellites");
        c = Controller<Controller_Satellites>();
        ASSERT_TRUE(c);
        ASSERT_EQ(c->satellites.size(), 8u);
    }
};

TEST_F(SatellitesScene, NextAndPreviousWrapAndThePickerAndNumberFollow) {
    c->HandleButton_Navigation(-1); // previous on the first: the last
    EXPECT_EQ(NameOf(c->curSatellite.get()), "Hubble Space Telescope");
    EXPECT_EQ(c->numberingText->text, "8/8");
    EXPECT_EQ(c->sliderNavigator->index, 8);
    c->HandleButton_Navigation(1); // next on the last: the first
    EXPECT_EQ(NameOf(c->curSatellite.get()), "Voyager 1");
    EXPECT_EQ(c->sliderNavigator->pageNumber, 0);
    c->FocusIndex(3); // a pick on the picker refreshes the number too
    EXPECT_EQ(c->numberingText->text, "4/8");
    c->FocusIndex(24); // past the list: ignored
    EXPECT_EQ(NameOf(c->curSatellite.get()), "Juno");
}

TEST_F(SatellitesScene, DimensionLabelsInFeetAndNarrationHalfASecondAfterThePick) {
    c->toggle_feet->SetIsOn(true);
    EXPECT_EQ(c->unit, MeasurementUnit::Feet);
    sl::GameObject* labels = c->curSatellite->dimensionsCanvas.get();
    ASSERT_TRUE(labels);
    const auto* width = labels->transform()->GetChild(0)->gameObject()->GetComponent<sl::Text>();
    EXPECT_EQ(width->text, "12.14 ft\n<#FF003DC8>WIDTH"); // Voyager's 3.7 m
    // A label canvas with more texts than the record has dimensions reads the extra as none.
    sl::GameObject* extra = sl::GameObject::CreateIn(*scene, "Extra", labels->transform(), true);
    extra->AddComponent<sl::Text>();
    c->SetMeasurementUnit(labels);
    EXPECT_EQ(extra->GetComponent<sl::Text>()->text, "\n\n<#8BF5FFC8>HEIGHT");

    c->HandleButton_Navigation(1);
    w.StepSeconds(0.3);
    EXPECT_FALSE(c->audioSource_vo->isPlaying());
    w.StepSeconds(0.3);
    EXPECT_TRUE(c->audioSource_vo->isPlaying());
    EXPECT_EQ(c->audioSource_vo->clip, c->curSatellite->m_audioClip);
}

TEST_F(SatellitesScene, OpeningTheDimensionsSwitchesTheLinesOnAndResetsThePose) {
    c->toggle_dimDisplay->SetIsOn(false);
    EXPECT_FALSE(c->curSatellite->dimensionsLines->gameObject()->activeSelf());
    EXPECT_EQ(c->text_dimDisplay->text, "OFF");
    c->curSatellite->transform()->SetRotation(sl::Quaternion::Euler({0, 90, 0}));
    c->toggle_dimensions->SetIsOn(true);
    EXPECT_TRUE(c->toggle_dimDisplay->isOn());
    EXPECT_TRUE(c->curSatellite->dimensionsLines->gameObject()->activeSelf());
    w.StepSeconds(0.6);
    EXPECT_LT(
        std::fabs(std::fabs(sl::Quaternion::Dot(c->curSatellite->transform()->rotation(), c->curSatellite->origRot)) -
                  1),
        1e-4f);
}

// --- stars -----------------------------------------------------------------------------------------

struct StarsScene : BodyScene {
    Controller_Stars* c = nullptr;
    void SetUp() override {
        Load("Scene_Stars");
        c = Controller<Controller_Stars>();
        ASSERT_TRUE(c);
    }
};

TEST_F(StarsScene, ReleasingOnTheNextPageSegmentTurnsThePageAndKeepsTheStar) {
    GenericSliderNavigator* dial = GenericSliderNavigator::instance();
    ASSERT_TRUE(dial);
    ASSERT_EQ(dial->objectcount, 9); // the Sun and the eight listed stars
    c->SetSliderFocus(2);
    w.StepSeconds(1.2);
    dial->DragTo(9 * 0.025f + 0.0125f);
    dial->Evaluate();
    EXPECT_EQ(dial->pageNumber, 1);
    EXPECT_EQ(NameOf(c->curStar.get()), "Betelgeuse");
    EXPECT_EQ(c->text_classification->text, "RED SUPERGIANT (M1\u2013M2 IA\u2013AB)");
    // The stars are drawn by temperature: the red supergiant redder than hot Rigel.
    auto colourOf = [&](const char* name) {
        for (const auto& s : c->stars)
            if (NameOf(s.get()) == name)
                return s->transform()
                    ->GetChild(0)
                    ->gameObject()
                    ->GetComponent<sl::MeshRenderer>()
                    ->sharedMaterial()
                    ->color();
        return sl::Color::Clear();
    };
    EXPECT_GT(colourOf("Betelgeuse").r - colourOf("Betelgeuse").b, colourOf("Rigel").r - colourOf("Rigel").b);
}

// --- the gallery scenes ------------------------------------------------------------------------------

TEST(GalleryScenes, EachLoadsWithItsBodiesAndPanels) {
    for (const char* name : {"Scene_PlanetTypes", "Scene_MoonTypes", "Scene_SatelliteTypes", "Scene_StarTypes",
                             "Scene_StarConcepts", "Scene_Asteroids", "Scene_Exoplanets", "Scene_Others"}) {
        sl::TestWorld w;
        ASSERT_TRUE(LoadOverMenu(w, name, 1.2)) << name;
        auto* c = w.scenes().FindObjectOfType<Controller_Stars>();
        ASSERT_TRUE(c) << name;
        EXPECT_GE(c->stars.size(), 3u) << name;
        ASSERT_TRUE(c->curStar) << name;
        EXPECT_TRUE(c->isObjectInFocus) << name;
        EXPECT_EQ(c->text_starName->text, NameOf(c->curStar.get())) << name;
        EXPECT_FALSE(c->text_description->text.empty()) << name;
        EXPECT_FALSE(c->text_classification->text.empty()) << name;
        c->HandleButton_Navigation(1);
        w.StepSeconds(1.2);
        EXPECT_EQ(c->curStar->index, 1) << name;
    }
}

// The star types and the concepts tell each entry aloud: every entry has its clip, and the one
// in view after the load plays it.
TEST(GalleryScenes, TheStarTypesAndConceptsNarrateEveryEntry) {
    for (const char* name : {"Scene_StarTypes", "Scene_StarConcepts"}) {
        sl::TestWorld w;
        ASSERT_TRUE(LoadOverMenu(w, name, 1.2)) << name;
        auto* c = w.scenes().FindObjectOfType<Controller_Stars>();
        ASSERT_TRUE(c && c->curStar) << name;
        for (const auto& star : c->stars) EXPECT_TRUE(star->audioClip_vo) << name << ": " << NameOf(star.get());
        ASSERT_TRUE(c->audioSource_vo) << name;
        EXPECT_TRUE(c->audioSource_vo->isPlaying()) << name;
        EXPECT_EQ(c->audioSource_vo->clip, c->curStar->audioClip_vo) << name;
    }
}

// --- the body clear of the info panel ------------------------------------------------------------

// At every window size from 800x600 to 1920x1080 and in a portrait window, the focused body's disc
// on the screen (its sphere seen from the camera) meets neither the info panel nor, on the
// concepts page, the chart beside it.
TEST(BodyFraming, TheFocusedBodyStaysClearOfTheInfoPanelAtEverySize) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {720, 1280}};
    for (const char* name : {"Scene_Moons", "Scene_Stars", "Scene_StarTypes", "Scene_StarConcepts", "Scene_Others"})
        for (const Size& size : sizes) {
            sl::TestWorld w;
            w.screen.width = size.width;
            w.screen.height = size.height;
            sl::Scene* scene = LoadOverMenu(w, name, 2.5);
            ASSERT_TRUE(scene) << name;
            const std::string where =
                std::string(name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
            // The focused body's surface (the moons' and the stars' first child) and the rig's camera.
            sl::Transform* body = nullptr;
            BodyViewer* viewer = nullptr;
            if (auto* moons = w.scenes().FindObjectOfType<Controller_Moons>()) {
                viewer = moons;
                body = moons->curMoon ? moons->curMoon->transform()->GetChild(0) : nullptr;
            } else if (auto* stars = w.scenes().FindObjectOfType<Controller_Stars>()) {
                viewer = stars;
                body = stars->curStar ? stars->curStar->transform()->GetChild(0) : nullptr;
            }
            ASSERT_TRUE(body && viewer && viewer->camera_main) << where;
            const auto* camera = viewer->camera_main->GetChild(0)->gameObject()->GetComponent<sl::Camera>();
            ASSERT_TRUE(camera) << where;
            const sl::Vector3 centre = body->position();
            const float radius = body->lossyScale().x / 2;
            const sl::Vector3 c = camera->WorldToScreenPoint(centre);
            const sl::Vector3 edge = camera->WorldToScreenPoint(centre + camera->transform()->up() * radius);
            const float onScreen = sl::Vector2::Distance({c.x, c.y}, {edge.x, edge.y}) * 1.05f; // perspective bulge
            std::vector<std::string> panels{"Explorer Canvas/Info Panel"};
            if (std::string(name) == "Scene_StarConcepts")
                panels.push_back("Explorer Canvas/Distance in light-years Chart");
            for (const std::string& path : panels) {
                sl::GameObject* panel = scene->Find(path);
                if (!panel) continue;
                const auto corners = panel->rectTransform()->GetScreenCorners();
                float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
                for (const sl::Vector2& k : corners) {
                    left = std::min(left, k.x), right = std::max(right, k.x);
                    bottom = std::min(bottom, k.y), top = std::max(top, k.y);
                }
                // The nearest point of the panel's box to the disc's centre lies outside the disc.
                const float nx = std::clamp(c.x, left, right), ny = std::clamp(c.y, bottom, top);
                EXPECT_GT(sl::Vector2::Distance({c.x, c.y}, {nx, ny}), onScreen) << where << ": " << path;
            }
        }
}

} // namespace
