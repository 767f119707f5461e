// The body explorers over the menu scene: the moons explorer's planet and moon choice and its
// navigation, the probes explorer's wrap-around and dimension labels, the stars explorer's
// paging dial and panel, the gallery scenes loading with their bodies and panels, the comets and
// galaxies drawing their own bodies while their packs are missing, and the shape models of
// stellarium-data where they are installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "content/AssetsHolder.h"
#include "content/BundleManager.h"
#include "content/ObjectAssetGetter.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "explorer/bodies/BodyFraming.h"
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

// Under the probe's name the info panel gives its mass and where it went, each on one line, and
// the probe is built of its own parts (the card's): Voyager's dish and boom, Hubble's tube.
TEST_F(SatellitesScene, TheInfoPanelNamesMassAndDestinationAndEachProbeWearsItsOwnParts) {
    struct Case {
        int index;
        const char *name, *detail, *detail2, *part;
    };
    for (Case k : {Case{0, "Voyager 1", "Mass at launch: 825 kg", "Destination: Interstellar space", "Boom"},
                   Case{2, "Cassini", "Mass at launch: 5,712 kg", "Destination: Saturn", "Dish"},
                   Case{6, "James Webb Space Telescope", "Mass at launch: about 6,200 kg",
                        "Destination: Sun–Earth L2 point", "Sunshield"},
                   Case{7, "Hubble Space Telescope", "Mass: about 12,200 kg", "Power: Two solar arrays", "Tube"}}) {
        c->FocusIndex(k.index);
        ASSERT_EQ(NameOf(c->curSatellite.get()), k.name);
        EXPECT_EQ(c->text_detail->text, k.detail) << k.name;
        EXPECT_EQ(c->text_detail2->text, k.detail2) << k.name;
        EXPECT_TRUE(c->curSatellite->transform()->Find(std::string("Model/") + k.part)) << k.name;
    }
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
                             "Scene_StarConcepts", "Scene_Asteroids", "Scene_Comets", "Scene_Exoplanets",
                             "Scene_Galaxies", "Scene_Others", "Scene_Expansion2"}) {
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

// Without their packs the comets and galaxies explorers draw and narrate every body themselves,
// each body ready to take the pack's model and clip, and one line says where the pack is.
TEST(PackBodies, WithoutThePackEachBodyKeepsItsOwnModelAndNarrationAndTheDownloadLineShows) {
    struct Case {
        const char* scene;
        const char* category;
        const char* note;
    };
    for (Case c : {Case{"Scene_Comets", "Comets", "Download the Comets pack from the packs menu"},
                   Case{"Scene_Galaxies", "Galaxies", "Download the Galaxies pack from the packs menu"},
                   Case{"Scene_Expansion2", "Nebulae", "Download the Nebulae pack from the packs menu"}}) {
        SCOPED_TRACE(c.scene);
        sl::TestWorld w;
        RegisterScenes(w.scenes());
        w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene(c.scene, sl::LoadSceneMode::Additive));
        w.StepSeconds(1.2);
        auto* controller = w.scenes().FindObjectOfType<Controller_Stars>();
        ASSERT_TRUE(controller);
        sl::GameObject* note = sl::ResolvePath(std::string(c.scene) + "/Explorer Canvas/Top Row/Pack Note").object;
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->GetComponent<sl::Text>()->text.starts_with(c.note));
        for (std::size_t i = 0; i < controller->stars.size(); ++i) {
            controller->SetSliderFocus(static_cast<int>(i)); // a body takes its content when first shown
            w.Step(2);
            Star* body = controller->stars[i].get();
            SCOPED_TRACE(body->gameObject()->name());
            auto* getter = body->GetComponent<ObjectAssetGetter>();
            ASSERT_TRUE(getter);
            EXPECT_EQ(getter->category, c.category);
            EXPECT_EQ(getter->objectName, body->gameObject()->name());
            EXPECT_FALSE(getter->model.get());
            ASSERT_TRUE(getter->fallbackModel.get());
            auto* own = getter->fallbackModel->GetComponent<sl::MeshRenderer>();
            EXPECT_TRUE(own->enabled());
            EXPECT_EQ(body->audioClip_vo(), getter->fallbackClip);
            if (own->mesh == "quad") { // a photograph, its border faded out against the sky
                EXPECT_TRUE(own->sharedMaterial()->Texture("_MainTex").texture.starts_with("soft-edge:"));
            }
        }
    }
}

// With a galaxies holder registered (as an installed pack's is), a galaxy the pack has wears the
// pack's picture, drawn as the gallery draws its own (added to the sky, so its black is clear, its
// border faded out), while the holder's model keeps its look; the download line is gone.
TEST(PackBodies, APacksModelTakesTheBodysPlaceAndIsDrawnAsTheGallerysOwn) {
    sl::TestWorld w;
    sl::GameObject* objects = sl::GameObject::CreateIn(*w.scene, "Objects Galaxies", nullptr);
    objects->SetActive(false); // the holder reads its lists when it wakes
    auto* holder = objects->AddComponent<AssetsHolder>();
    holder->category = "Galaxies";
    sl::GameObject* andromeda = sl::GameObject::CreateIn(*w.scene, "Andromeda Galaxy", objects->transform());
    sl::GameObject* picture = sl::GameObject::CreateIn(*w.scene, "Mesh0", andromeda->transform());
    auto* renderer = picture->AddComponent<sl::MeshRenderer>();
    renderer->mesh = "quad";
    renderer->SetSharedMaterial(sl::Material::Create("Galaxies/Andromeda Galaxy"));
    renderer->sharedMaterial()->Texture("_MainTex").texture = "pack:Galaxies/m31.png";
    holder->modelObjects.emplace_back(andromeda);
    objects->SetActive(true);
    auto* bundles = sl::GameObject::CreateIn(*w.scene, "BundleManager", nullptr)->AddComponent<BundleManager>();
    bundles->InitializeAssetsHolder();
    ASSERT_TRUE(bundles->GetIsAssetAvailable("Galaxies"));

    RegisterScenes(w.scenes());
    w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
    ASSERT_TRUE(w.scenes().LoadScene("Scene_Galaxies", sl::LoadSceneMode::Additive));
    w.StepSeconds(1.2);
    auto* getter = sl::ResolvePath("Scene_Galaxies/Bodies/Andromeda Galaxy").object->GetComponent<ObjectAssetGetter>();
    ASSERT_TRUE(getter->model.get());
    auto* placed = getter->model->GetComponentInChildren<sl::MeshRenderer>();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->mesh, "quad");
    const std::string own = getter->fallbackModel->GetComponent<sl::MeshRenderer>()->sharedMaterial()->shader;
    EXPECT_EQ(placed->sharedMaterial()->shader, own);
    EXPECT_NE(own, "Standard");
    EXPECT_EQ(placed->sharedMaterial()->Texture("_MainTex").texture, "soft-edge:pack:Galaxies/m31.png");
    EXPECT_EQ(renderer->sharedMaterial()->shader, "Standard") << "the holder's model keeps its look";
    EXPECT_EQ(renderer->sharedMaterial()->Texture("_MainTex").texture, "pack:Galaxies/m31.png");
    EXPECT_FALSE(getter->fallbackModel->GetComponent<sl::MeshRenderer>()->enabled());
    sl::GameObject* note = sl::ResolvePath("Scene_Galaxies/Explorer Canvas/Top Row/Pack Note").object;
    EXPECT_FALSE(note && note->activeInHierarchy()) << "no download line once installed";
}

// A stellarium-data folder of the test's own: the shape models it holds, or none.
struct StellariumFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("starlume-stellarium-" + std::to_string(getpid()));
    explicit StellariumFolder(std::initializer_list<const char*> models) {
        std::filesystem::create_directories(root / "models");
        for (const char* model : models) // a tetrahedron, its faces counter-clockwise from outside
            std::ofstream(root / "models" / model) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                                                      "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
        setenv("STARLUME_STELLARIUM_DATA", root.c_str(), 1);
    }
    StellariumFolder(const StellariumFolder&) = delete;
    ~StellariumFolder() {
        unsetenv("STARLUME_STELLARIUM_DATA");
        std::filesystem::remove_all(root);
    }
};

// The body's model mesh and the picture it wears.
std::pair<std::string, std::string> LookOf(const char* scene, const char* body) {
    sl::GameObject* mesh = sl::ResolvePath(std::string(scene) + "/Bodies/" + body + "/Mesh").object;
    if (!mesh) return {"(no model)", ""};
    auto* renderer = mesh->GetComponent<sl::MeshRenderer>();
    return {renderer->mesh, renderer->sharedMaterial()->Texture("_MainTex").texture};
}

TEST(ShapeModels, ABodyWearsItsShapeModelWhereInstalledAndItsSphereWhereNot) {
    struct Case {
        const char *scene, *body, *model, *picture, *standInPicture;
    };
    const Case cases[] = {
        {"Scene_Asteroids", "Vesta", "4vesta_21_MLfix.obj", "model:4vesta_21_MLfix.obj", "surface:Vesta"},
        {"Scene_Comets", "Halley", "1682q1halley_MLfix.obj", "procedural:rocky:Halley", "surface:Halley"},
        {"Scene_Comets", "Churyumov-Gerasimenko", "67P_lowres.obj", "procedural:rocky:Churyumov-Gerasimenko",
         "surface:Churyumov-Gerasimenko"},
    };
    for (const bool installed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.body) + (installed ? " installed" : " missing"));
            StellariumFolder folder = installed ? StellariumFolder{c.model} : StellariumFolder{};
            sl::TestWorld w;
            RegisterScenes(w.scenes());
            w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
            ASSERT_TRUE(w.scenes().LoadScene(c.scene, sl::LoadSceneMode::Additive));
            const auto [mesh, picture] = LookOf(c.scene, c.body);
            if (installed) {
                EXPECT_EQ(mesh, std::string("model:") + c.model);
                EXPECT_EQ(picture, c.picture);
            } else {
                EXPECT_EQ(mesh, "sphere");
                EXPECT_EQ(picture, c.standInPicture);
            }
        }
    }
    // A body no shape model is listed for keeps its sphere, stretched by its measured dimensions.
    StellariumFolder everything{"4vesta_21_MLfix.obj"};
    sl::TestWorld w;
    RegisterScenes(w.scenes());
    w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
    ASSERT_TRUE(w.scenes().LoadScene("Scene_Asteroids", sl::LoadSceneMode::Additive));
    EXPECT_EQ(LookOf("Scene_Asteroids", "Pallas").first, "sphere");
}

// The star types and the concepts tell each entry aloud: every entry has its clip, and the one
// in view after the load plays it.
TEST(GalleryScenes, TheStarTypesAndConceptsNarrateEveryEntry) {
    for (const char* name : {"Scene_StarTypes", "Scene_StarConcepts"}) {
        sl::TestWorld w;
        ASSERT_TRUE(LoadOverMenu(w, name, 1.2)) << name;
        auto* c = w.scenes().FindObjectOfType<Controller_Stars>();
        ASSERT_TRUE(c && c->curStar) << name;
        for (const auto& star : c->stars) EXPECT_TRUE(star->audioClip_vo()) << name << ": " << NameOf(star.get());
        ASSERT_TRUE(c->audioSource_vo) << name;
        EXPECT_TRUE(c->audioSource_vo->isPlaying()) << name;
        EXPECT_EQ(c->audioSource_vo->clip, c->curStar->audioClip_vo()) << name;
    }
}

// --- the body clear of the info panel ------------------------------------------------------------

// The focused body as it is drawn, on the screen: the disc about its centre that holds every part
// of it that draws. A sphere (or a shape model about as large) shows its silhouette, which is
// wider than its radius seen straight on since the eye is near; a flat part (a picture, a coma)
// reaches as far as its edges' middles, its corners fading out; rings their outer edge. A comet's
// tail streams away by design and is left out.
struct ScreenDisc {
    sl::Vector2 centre;
    float radius = 0;
};

ScreenDisc DrawnDisc(const sl::Camera& camera, const sl::Transform& body) {
    const sl::Vector3 eye = camera.transform()->position();
    const sl::Vector3 c = camera.WorldToScreenPoint(body.position());
    ScreenDisc disc{{c.x, c.y}, 0};
    auto reach = [&](sl::Vector3 world) {
        const sl::Vector3 p = camera.WorldToScreenPoint(world);
        disc.radius = std::max(disc.radius, sl::Vector2::Distance(disc.centre, {p.x, p.y}));
    };
    constexpr int kSteps = 32;
    for (const sl::MeshRenderer* drawn : body.gameObject()->GetComponentsInChildren<sl::MeshRenderer>()) {
        if (!drawn->enabled() || drawn->gameObject()->name() == "Tail") continue;
        const sl::Transform& part = *drawn->transform();
        if (drawn->mesh == "quad") {
            for (const sl::Vector3 edge : {sl::Vector3{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}})
                reach(part.TransformPoint(edge));
        } else if (drawn->mesh == "ring") {
            for (int i = 0; i < kSteps; ++i) {
                const float a = static_cast<float>(i) * 6.2831853f / kSteps;
                reach(part.TransformPoint({std::sin(a), 0, -std::cos(a)}));
            }
        } else { // a sphere or a model: the silhouette of the sphere about it
            const sl::Vector3 scale = part.lossyScale();
            const float r = std::max({scale.x, scale.y, scale.z}) / 2;
            const sl::Vector3 toBody = part.position() - eye;
            const float d = toBody.Magnitude();
            if (d <= r) continue;
            const sl::Vector3 view = toBody / d;
            const sl::Vector3 across = sl::Vector3::Cross(view, camera.transform()->up()).Normalized();
            const sl::Vector3 up = sl::Vector3::Cross(across, view);
            const sl::Vector3 rim = part.position() - view * (r * r / d);
            const float rimRadius = r * std::sqrt(1 - r * r / (d * d));
            for (int i = 0; i < kSteps; ++i) {
                const float a = static_cast<float>(i) * 6.2831853f / kSteps;
                reach(rim + (across * std::cos(a) + up * std::sin(a)) * rimRadius);
            }
        }
    }
    return disc;
}

// At every window size from 800x600 to 1920x1080 and in a portrait window, the focused body as it
// is drawn keeps the framing's margin from the info panel and, on the concepts page, from the chart
// beside it; Saturn, brought into view, with its rings.
TEST(BodyFraming, TheFocusedBodyAsDrawnKeepsClearOfThePanelsAtEverySize) {
    struct Size {
        int width, height;
    };
    struct Explorer {
        const char* scene;
        const char* focus = nullptr; // the body brought into view, else the one the scene opens on
    };
    const Size sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {720, 1280}};
    const Explorer explorers[] = {{"Scene_Moons"},      {"Scene_Stars"},
                                  {"Scene_StarTypes"},  {"Scene_StarConcepts"},
                                  {"Scene_Others"},     {"Scene_Asteroids"},
                                  {"Scene_Comets"},     {"Scene_Galaxies"},
                                  {"Scene_Exoplanets"}, {"Scene_PlanetTypes", "Saturn"}};
    for (const Explorer& explorer : explorers)
        for (const Size& size : sizes) {
            const char* name = explorer.scene;
            sl::TestWorld w;
            w.screen.width = size.width;
            w.screen.height = size.height;
            sl::Scene* scene = LoadOverMenu(w, name, 2.5);
            ASSERT_TRUE(scene) << name;
            const std::string where =
                std::string(name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
            if (explorer.focus) {
                auto* stars = w.scenes().FindObjectOfType<Controller_Stars>();
                ASSERT_TRUE(stars) << where;
                for (const auto& star : stars->stars)
                    if (NameOf(star.get()) == explorer.focus) stars->Focus(star.get());
                w.StepSeconds(2.5);
                ASSERT_EQ(NameOf(stars->curStar.get()), explorer.focus) << where;
            }
            // The focused body (a moon or a gallery's body) and the rig's camera.
            sl::Transform* body = nullptr;
            BodyViewer* viewer = nullptr;
            if (auto* moons = w.scenes().FindObjectOfType<Controller_Moons>()) {
                viewer = moons;
                body = moons->curMoon ? moons->curMoon->transform() : nullptr;
            } else if (auto* stars = w.scenes().FindObjectOfType<Controller_Stars>()) {
                viewer = stars;
                body = stars->curStar ? stars->curStar->transform() : nullptr;
            }
            ASSERT_TRUE(body && viewer && viewer->camera_main) << where;
            const auto* camera = viewer->camera_main->GetChild(0)->gameObject()->GetComponent<sl::Camera>();
            auto* framing = w.scenes().FindObjectOfType<BodyFraming>();
            ASSERT_TRUE(camera && framing) << where;
            const ScreenDisc disc = DrawnDisc(*camera, *body);
            ASSERT_GT(disc.radius, 0) << where;
            std::vector<std::string> panels{"Explorer Canvas/Info Panel"};
            if (std::string(name) == "Scene_StarConcepts")
                panels.push_back("Explorer Canvas/Distance in light-years Chart");
            for (const std::string& path : panels) {
                sl::GameObject* panel = scene->Find(path);
                ASSERT_TRUE(panel) << where << ": " << path;
                const float margin =
                    framing->margin * panel->GetComponentInParent<sl::Canvas>()->rootCanvas()->scaleFactor();
                const auto corners = panel->rectTransform()->GetScreenCorners();
                float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
                for (const sl::Vector2& k : corners) {
                    left = std::min(left, k.x), right = std::max(right, k.x);
                    bottom = std::min(bottom, k.y), top = std::max(top, k.y);
                }
                // The nearest point of the panel's box to the disc's centre lies the margin outside
                // the disc (a pixel given for rounding).
                const sl::Vector2 nearest{std::clamp(disc.centre.x, left, right),
                                          std::clamp(disc.centre.y, bottom, top)};
                EXPECT_GE(sl::Vector2::Distance(disc.centre, nearest) - disc.radius, margin - 1)
                    << where << ": " << path;
            }
        }
}

// Without its pack the probes' pack scene shows each probe built of its own parts, as its card
// does, rather than a plain sphere; the pack's model would take that stand-in's place.
TEST(PackBodies, TheProbesPackSceneStandsInWithEachProbesOwnParts) {
    sl::TestWorld w;
    sl::Scene* scene = LoadOverMenu(w, "Scene_Expansion1", 1.2);
    ASSERT_TRUE(scene);
    for (const char* probe : {"Voyager 1", "New Horizons", "Juno"}) {
        sl::GameObject* body = scene->Find(std::string("Bodies/") + probe);
        ASSERT_TRUE(body) << probe;
        auto* getter = body->GetComponent<ObjectAssetGetter>();
        ASSERT_TRUE(getter && getter->fallbackModel) << probe;
        EXPECT_FALSE(getter->model.get()) << probe << ": no sphere copied in";
        EXPECT_TRUE(getter->fallbackModel->transform()->Find("Bus")) << probe;
    }
    EXPECT_TRUE(scene->Find("Bodies/Voyager 1/Fallback/Dish"));
    EXPECT_TRUE(scene->Find("Bodies/Juno/Fallback/PanelArm2/Panel"));
}

} // namespace
