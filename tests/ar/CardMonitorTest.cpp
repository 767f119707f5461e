// The card monitor's step: kind lists, the panel choice and the space background fades.
#include <gtest/gtest.h>

#include "ar/ARMenuManager.h"
#include "ar/GlobalARManager.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/ModifiedTrackableEventHandler.h"
#include "ar/PlanetsARManager.h"
#include "ar/StarsMarkerScript.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

struct Monitor : ::testing::Test {
    TestWorld w;
    GlobalARManager* monitor = nullptr;
    PlanetsARManager* session = nullptr;

    void SetUp() override {
        monitor = GameObject::Create("Global")->AddComponent<GlobalARManager>();
        monitor->lookAtTargetCamera = GameObject::Create("Camera");
        session = GameObject::Create("Session")->AddComponent<PlanetsARManager>();
    }
    template <typename Marker> Marker* Card(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<tracking::ImageTargetBehaviour>();
        go->AddComponent<ModifiedTrackableEventHandler>();
        auto* m = go->AddComponent<Marker>();
        m->mainCanvas = GameObject::Create("Panel", go->transform());
        return m;
    }
    void See(const std::string& name, Vector3 at) {
        dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
            .SetCard(name, TrackingStatus::TRACKED, at);
    }
    GameObject* Backdrop(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto m = Material::Create(name);
        m->SetColor("_Color", Color::White().WithAlpha(0));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }
    float Alpha(GameObject* go) { return go->GetComponent<MeshRenderer>()->sharedMaterial()->color().a; }
};

TEST_F(Monitor, EqualDistancesKeepKindOrderAndUnmarkedCardsTakeEmptySlots) {
    auto* star = Card<StarsMarkerScript>("Vega");
    auto* moon = Card<IndieMoonMarkerScript>("Io");
    GameObject* logo = GameObject::Create("Logo");
    logo->AddComponent<tracking::ImageTargetBehaviour>();
    logo->AddComponent<DummyTrackable>();
    w.Step();
    See("Io", {0, 0, 10});
    See("Vega", {0, 10, 0});
    See("Logo", {0, 0, 1});
    w.Step(3);
    ASSERT_EQ(monitor->distanceMarkerArray.size(), 3u);
    EXPECT_EQ(monitor->distanceMarkerArray[0].get(), star) << "stars are filled before moons";
    EXPECT_EQ(monitor->distanceMarkerArray[1].get(), moon);
    EXPECT_FALSE(monitor->distanceMarkerArray[2]) << "the card without a marker leaves its slot empty";
    EXPECT_EQ(monitor->selectedPlanetMarker.get(), star);
    EXPECT_TRUE(star->mainCanvas->activeSelf());
    EXPECT_FALSE(moon->mainCanvas->activeSelf());
    EXPECT_FLOAT_EQ(moon->dist, 10);
}

TEST_F(Monitor, BackgroundsFadeWithTrackedCards) {
    auto* menu = GameObject::Create("Menu")->AddComponent<ARMenuManager>();
    menu->spaceBG = Backdrop("SpaceBG");
    GameObject* placeholder = GameObject::Create("New Game Object");
    placeholder->AddComponent<tracking::ImageTargetBehaviour>();
    Card<IndieMoonMarkerScript>("Io");
    w.Step();

    See("New Game Object", {0, 0, 5});
    w.StepSeconds(1);
    EXPECT_EQ(Alpha(menu->spaceBG.get()), 0.f) << "the first background needs a real card";
    menu->spaceBG2 = Backdrop("SpaceBG2");
    w.StepSeconds(3);
    EXPECT_EQ(Alpha(menu->spaceBG2.get()), 1.f) << "any tracked card fades the second background in";

    See("Io", {0, 0, 5});
    w.StepSeconds(3);
    EXPECT_EQ(Alpha(menu->spaceBG.get()), 1.f);

    dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
        .SetCard("Io", TrackingStatus::NO_POSE);
    dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
        .SetCard("New Game Object", TrackingStatus::NO_POSE);
    w.StepSeconds(3);
    EXPECT_EQ(Alpha(menu->spaceBG.get()), 0.f);
    EXPECT_EQ(Alpha(menu->spaceBG2.get()), 0.f);
}

TEST_F(Monitor, ListsFreezeWhileASceneIsLoading) {
    auto* moon = Card<IndieMoonMarkerScript>("Io");
    w.Step();
    See("Io", {0, 0, 5});
    w.Step(2);
    ASSERT_EQ(monitor->indieMoonActiveTrackables.size(), 1u);
    monitor->isSceneLoading = true;
    w.Step(5);
    EXPECT_EQ(monitor->indieMoonActiveTrackables.size(), 1u) << "neither cleared nor listed twice";
    monitor->isSceneLoading = false;
    w.Step(2);
    ASSERT_EQ(monitor->indieMoonActiveTrackables.size(), 1u);
    EXPECT_EQ(monitor->indieMoonActiveTrackables[0].get(), moon);
}

} // namespace
