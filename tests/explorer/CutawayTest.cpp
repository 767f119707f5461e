// The card-free cutaway on the shared layered model: opening by itself, the Sun's deeper rest,
// the double tap that closes with the reverse animation and opens again, and the pictures'
// authored scales kept through a disable.
#include <gtest/gtest.h>

#include "ar/cutaway/CutawayLayers.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "explorer/NonARCutawayScript.h"

using namespace starlume;

namespace {

struct Cutaway : ::testing::Test {
    sl::TestWorld w;
    sl::GameObject* model = nullptr;
    NonARCutawayScript* cut = nullptr;
    cutaway::Layers layers;

    void Build(const std::string& name, std::vector<cutaway::LayerSpec> specs) {
        sl::GameObject* camera = sl::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<sl::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        model = sl::GameObject::Create(name);
        layers = cutaway::BuildLayers(*w.scene, model->transform(), specs);
        model->SetActive(false);
        cut = model->AddComponent<NonARCutawayScript>();
        cut->Use(layers);
        model->SetActive(true);
        w.Step();
    }
    static std::vector<cutaway::LayerSpec> Plain(int n) {
        std::vector<cutaway::LayerSpec> specs;
        for (int i = 0; i < n; ++i) specs.push_back({0.5f - 0.1f * static_cast<float>(i), sl::Color::White(), ""});
        return specs;
    }
};

TEST_F(Cutaway, FourLayersOpenInThreeStepsWhenEnabled) {
    Build("Earth", Plain(4));
    EXPECT_TRUE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating);
    EXPECT_EQ(layers.collider->name(), "Cutaway Collider Earth");
    w.StepSeconds(0.85);
    EXPECT_EQ(cut->planeIndex, 2);
    EXPECT_TRUE(cut->isAnimating);
    w.StepSeconds(0.45);
    EXPECT_EQ(cut->planeIndex, 3);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_NEAR(cut->halfPoint, -0.06f, 1e-5f);
    EXPECT_EQ(cut->d, 0.25f);
}

TEST_F(Cutaway, TheSunsOuterPlanesRestDeeper) {
    Build("Sun", Plain(3));
    EXPECT_EQ(cut->d, 1);
    EXPECT_NEAR(layers.outerPlane[1]->localPosition().z, -1, 1e-5f);
}

TEST_F(Cutaway, ADoubleTapClosesLayerByLayerAndAnotherOpensAgain) {
    Build("Earth", Plain(4));
    w.StepSeconds(1.5);
    ASSERT_FALSE(cut->isAnimating);
    w.Tap({640, 360});
    w.StepSeconds(0.1);
    EXPECT_TRUE(cut->isOpen) << "a single tap does nothing";
    w.Tap({640, 360});
    w.Step();
    EXPECT_FALSE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating);
    w.StepSeconds(1.4);
    EXPECT_EQ(cut->planeIndex, 0);
    EXPECT_FALSE(cut->isAnimating) << "closed, not locked";
    w.StepSeconds(0.6); // the tap window of the last tap passes
    w.Tap({640, 360});
    w.StepSeconds(0.1);
    w.Tap({640, 360});
    w.Step();
    EXPECT_TRUE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating);
}

TEST_F(Cutaway, TapsWhileOpeningAreIgnored) {
    Build("Earth", Plain(4));
    w.Tap({640, 360});
    w.StepSeconds(0.1);
    w.Tap({640, 360});
    w.Step();
    EXPECT_TRUE(cut->isOpen);
}

TEST_F(Cutaway, DisablingWhileAPictureGrowsKeepsItsAuthoredScale) {
    auto specs = Plain(3);
    specs[1].picture = "interior";
    Build("Earth", specs);
    const sl::Vector3 authored = cut->interiorTexturesInitScales[1];
    EXPECT_GT(authored.x, 0);
    w.StepSeconds(0.7); // layer 1's picture is growing
    cut->SetEnabled(false);
    EXPECT_EQ(cut->interiorTexturesInitScales[1], authored);
    cut->SetEnabled(true);
    w.StepSeconds(1.5);
    EXPECT_NEAR(layers.interiorTextures[1]->transform()->localScale().x, authored.x, 1e-4f);
}

} // namespace
