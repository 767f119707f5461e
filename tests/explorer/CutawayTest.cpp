// The card-free cutaway on the shared layered model: opening by itself, the Sun's deeper rest,
// the double tap that closes with the reverse animation and opens again, and the pictures'
// authored scales kept through a disable.
#include <gtest/gtest.h>

#include "ar/cutaway/LayeredModel.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "explorer/NonARCutawayScript.h"

using namespace starlume;

namespace {

// A body of `layers` record layers, its layered model built by the shared builder, its collider
// and, where asked, a picture on the cut face of one layer, under a camera looking at it.
struct Cutaway : ::testing::Test {
    sl::TestWorld w;
    sl::GameObject* model = nullptr;
    NonARCutawayScript* cut = nullptr;
    cutaway::LayeredModel layered;
    sl::GameObject* picture = nullptr;

    void Build(const std::string& name, int layers, int pictureLayer = -1) {
        sl::GameObject* camera = sl::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<sl::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        model = sl::GameObject::Create(name);
        SO_HeavenlyBody_Details record;
        record.objectName = name;
        for (int i = 0; i < layers; ++i) record.parts.push_back({Part::CORE, ""});
        layered = cutaway::BuildLayeredModel(*w.scene, model, record, {}, 0.5f, name == "Sun" ? 1.f : 0.25f);
        sl::GameObject* collider =
            sl::GameObject::CreateIn(*w.scene, cutaway::kColliderPrefix + name, model->transform());
        collider->AddComponent<sl::SphereCollider>()->radius = 0.5f;
        model->SetActive(false);
        cut = model->AddComponent<NonARCutawayScript>();
        cut->Use(layered);
        if (pictureLayer >= 0) {
            picture = sl::GameObject::CreateIn(*w.scene, "Interior", model->transform());
            picture->AddComponent<sl::MeshRenderer>()->mesh = "quad";
            picture->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
            cut->interiorTextures.assign(static_cast<std::size_t>(layers), {});
            cut->interiorTextures[static_cast<std::size_t>(pictureLayer)] = sl::Ref<sl::GameObject>(picture);
        }
        model->SetActive(true);
        w.Step();
    }
};

TEST_F(Cutaway, FourLayersOpenInThreeStepsWhenEnabled) {
    Build("Earth", 4);
    EXPECT_TRUE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating);
    EXPECT_EQ(cut->layers, 4);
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
    Build("Sun", 3);
    EXPECT_EQ(cut->d, 1);
    EXPECT_NEAR(layered.outerPlane[1]->localPosition().z, -1, 1e-5f);
}

TEST_F(Cutaway, ADoubleTapClosesLayerByLayerAndAnotherOpensAgain) {
    Build("Earth", 4);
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
    Build("Earth", 4);
    w.Tap({640, 360});
    w.StepSeconds(0.1);
    w.Tap({640, 360});
    w.Step();
    EXPECT_TRUE(cut->isOpen);
}

TEST_F(Cutaway, DisablingWhileAPictureGrowsKeepsItsAuthoredScale) {
    Build("Earth", 3, 1);
    const sl::Vector3 authored = cut->interiorTexturesInitScales[1];
    EXPECT_GT(authored.x, 0);
    w.StepSeconds(0.7); // layer 1's picture is growing
    cut->SetEnabled(false);
    EXPECT_EQ(cut->interiorTexturesInitScales[1], authored);
    cut->SetEnabled(true);
    w.StepSeconds(1.5);
    EXPECT_NEAR(picture->transform()->localScale().x, authored.x, 1e-4f);
}

} // namespace
