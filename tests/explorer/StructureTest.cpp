// The structure viewer: slabs opening in turn and closing last first, the layer highlight for a
// planet and for the Sun, a structure that is not showing, and the half-dial's tilt.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "explorer/CamController.h"
#include "explorer/PlanetTypeScript.h"
#include "explorer/Structure.h"
#include "explorer/StructureController.h"

using namespace starlume;

namespace {

struct Slabs : ::testing::Test {
    sl::TestWorld w;
    Structure* structure = nullptr;
    std::vector<sl::Transform*> slabs;

    void Build(int slabCount, int meshCount) {
        sl::GameObject* go = sl::GameObject::Create("Structure");
        structure = go->AddComponent<Structure>();
        for (int i = 0; i < slabCount; ++i) {
            sl::GameObject* slab = sl::GameObject::Create("Slab", go->transform());
            slab->transform()->SetLocalScale(sl::Vector3::Zero());
            structure->quads.emplace_back(slab->transform());
            structure->quadTargetPos.push_back({0, 0, -1.f * static_cast<float>(i + 1)});
            structure->quadTargetScale.push_back(sl::Vector3::One());
            slabs.push_back(slab->transform());
        }
        for (int i = 0; i < meshCount; ++i) {
            sl::GameObject* layer = sl::GameObject::Create("Layer", go->transform());
            auto* r = layer->AddComponent<sl::MeshRenderer>();
            auto m = sl::Material::Create("layer");
            m->SetColor("_Color", sl::Color(0.2f * static_cast<float>(i + 1), 0.5f, 0.5f, 1));
            r->SetSharedMaterial(m);
            structure->meshes.emplace_back(layer->transform());
            if (i + 1 == meshCount) continue;
            sl::GameObject* face = sl::GameObject::Create("Cut Face", go->transform());
            face->AddComponent<sl::MeshRenderer>()->SetSharedMaterial(sl::Material::Create("face"));
            structure->stencils.emplace_back(face->transform());
        }
        w.Step();
    }
    sl::Color MeshColor(int i) {
        return structure->meshes[static_cast<std::size_t>(i)]
            ->gameObject()
            ->GetComponent<sl::Renderer>()
            ->material()
            ->GetColor("_Color");
    }
};

TEST_F(Slabs, ThreeSlabsOpenInTurnAndCloseLastFirst) {
    Build(3, 0);
    structure->AnimateCutAway();
    EXPECT_FALSE(structure->isHideDone);
    w.StepSeconds(0.5);
    EXPECT_NEAR(slabs[0]->localPosition().z, -1, 1e-3f);
    EXPECT_NEAR(slabs[2]->localScale().x, 0, 1e-3f) << "the last slab waits its turn";
    w.StepSeconds(0.75);
    EXPECT_TRUE(structure->isOpen);
    EXPECT_TRUE(structure->isHideDone);

    structure->ReverseCutAway();
    w.StepSeconds(0.5);
    EXPECT_NEAR(slabs[2]->localPosition().z, 0, 1e-3f) << "the last slab goes back first";
    EXPECT_NEAR(slabs[0]->localPosition().z, -1, 1e-3f);
    w.StepSeconds(0.75);
    EXPECT_FALSE(structure->isOpen);
    EXPECT_TRUE(structure->isHideDone);
    EXPECT_FALSE(structure->gameObject()->activeSelf()) << "closing hides the structure";
}

TEST_F(Slabs, ClosingDuringTheOpeningClosesFromWhereTheSlabsAre) {
    Build(3, 0);
    structure->AnimateCutAway();
    w.StepSeconds(0.6);
    structure->ReverseCutAway();
    w.StepSeconds(1.3);
    for (sl::Transform* slab : slabs) EXPECT_NEAR(slab->localPosition().z, 0, 1e-3f);
    EXPECT_FALSE(structure->isOpen);
    EXPECT_TRUE(structure->isHideDone);
}

TEST_F(Slabs, AStructureThatIsNotShowingIsAlreadyClosed) {
    Build(2, 0);
    structure->gameObject()->SetActive(false);
    structure->ReverseCutAway();
    EXPECT_TRUE(structure->isHideDone) << "the body can be left";
    EXPECT_FALSE(structure->isOpen);
}

TEST_F(Slabs, HighlightsOneOfFiveLayersAndUndoesIt) {
    Build(0, 5); // the Earth's five layers, one more than a fixed table of four would hold
    ASSERT_EQ(structure->meshColors.size(), 5u);
    const sl::Color own4 = MeshColor(4);
    structure->SetActivePart(4, false);
    EXPECT_EQ(MeshColor(4), own4);
    EXPECT_EQ(MeshColor(0), Structure::kDark);
    structure->SetActivePart(1, false);
    EXPECT_EQ(MeshColor(4), Structure::kDark);
    EXPECT_EQ(structure->stencils[1]->gameObject()->GetComponent<sl::Renderer>()->material()->GetColor("_Color"),
              sl::Color::White());
    structure->ResetActive();
    EXPECT_EQ(MeshColor(4), own4);
}

TEST_F(Slabs, TheSunsCoreTurnsItsGlowRed) {
    Build(0, 4);
    auto* glow = sl::GameObject::Create("Glow")->AddComponent<sl::ParticleSystem>();
    structure->sunGlow = sl::Ref<sl::ParticleSystem>(glow);
    structure->SetActivePart(0, true);
    EXPECT_EQ(glow->startColor, CamController::HexToColor("FF250051"));
    structure->SetActivePart(3, true);
    EXPECT_EQ(glow->startColor, CamController::HexToColor("440A0051"));
    EXPECT_NE(MeshColor(1), Structure::kDark);
    EXPECT_EQ(MeshColor(0), Structure::kDark);
}

TEST(StructureHalfDial, PinsTheSlabAtBothEnds) {
    EXPECT_EQ(StructureController::TiltFor(0.1f), 0);
    EXPECT_EQ(StructureController::TiltFor(0.25f), 0);
    EXPECT_EQ(StructureController::TiltFor(0.5f), -90);
    EXPECT_EQ(StructureController::TiltFor(0.75f), -180);
    EXPECT_EQ(StructureController::TiltFor(0.9f), -180);
}

TEST(HexColours, ReadEightDigitsAsBytes) {
    const sl::Color c = CamController::HexToColor("FF250051");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 37 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 81 / 255.f);
}

} // namespace

namespace {

TEST(PlanetTypes, EachHalfShowsItsPlanetsWholeAndTheOthersAsGhosts) {
    sl::TestWorld w;
    auto group = [](const char* name) { return sl::Ref<sl::GameObject>(sl::GameObject::Create(name)); };
    sl::GameObject* go = sl::GameObject::Create("Inner");
    go->SetActive(false);
    auto* types = go->AddComponent<PlanetTypeScript>();
    types->innerPlanets = group("Inner Planets");
    types->innerPlanetsXray = group("Inner X-Ray");
    types->outerPlanets = group("Outer Planets");
    types->outerPlanetsXray = group("Outer X-Ray");
    for (int i = 0; i < 8; ++i) types->circleRenderers.push_back(group("Ring"));
    auto* title = sl::GameObject::CreateUI("Title")->AddComponent<sl::Text>();
    types->outerObjectText.emplace_back(title);
    go->SetActive(true);
    EXPECT_TRUE(types->innerPlanets->activeSelf());
    EXPECT_FALSE(types->innerPlanetsXray->activeSelf());
    EXPECT_FALSE(types->outerPlanets->activeSelf());
    EXPECT_TRUE(types->outerPlanetsXray->activeSelf());
    w.StepSeconds(0.4);
    EXPECT_NEAR(title->color.a, 0.3f, 1e-3f);
    types->OnClickPlanet(5);
    EXPECT_TRUE(types->circleRenderers[5]->activeSelf());
    EXPECT_FALSE(types->circleRenderers[0]->activeSelf());
    types->OnClickPlanet(12); // no such ring: all stay hidden
    EXPECT_FALSE(types->circleRenderers[5]->activeSelf());
}

} // namespace
