#include <gtest/gtest.h>

#include "ar/BaseMarkerScript.h"
#include "ar/GlobalARManager.h"
#include "ar/ModifiedTrackableEventHandler.h"
#include "ar/PlanetAutorotate.h"
#include "ar/PlanetsARManager.h"
#include "audio/EffectTones.h"
#include "audio/UiAudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "platform/tracking/SimulatedTrackingKit.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

// A marker that counts what reaches it, with its own Restart that the interface must not call.
class CountingMarker : public BaseMarkerScript {
    SL_COMPONENT(CountingMarker, BaseMarkerScript)
public:
    int enables = 0, disables = 0, ownRestarts = 0;
    void OnMarkerEnable() override {
        ++enables;
        BaseMarkerScript::OnMarkerEnable();
    }
    void OnMarkerDisable() override {
        ++disables;
        BaseMarkerScript::OnMarkerDisable();
    }
    using BaseMarkerScript::Restart;
    void Restart(int) { ++ownRestarts; } // a subclass operation of the same name
};

struct CardFixture : ::testing::Test {
    TestWorld w;
    UiAudioManager* sounds = nullptr;
    AudioSource* effects = nullptr;

    void SetUp() override {
        GameObject* ui = GameObject::Create("UiAudio");
        sounds = ui->AddComponent<UiAudioManager>();
        effects = ui->AddComponent<AudioSource>();
        sounds->audioSource = effects;
        sounds->audioClips = MakeEffectTones();
    }

    tracking::SimulatedTrackingKit& Kit() {
        return dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance());
    }

    struct Card {
        GameObject* go;
        ModifiedTrackableEventHandler* handler;
        CountingMarker* marker;
        GameObject* model;
        GameObject* hiddenChild;
        GameObject* label;
        GameObject* misc;
    };

    Card MakeCard(const std::string& name) {
        Card c{};
        c.go = GameObject::Create(name);
        c.go->AddComponent<tracking::ImageTargetBehaviour>();
        c.handler = c.go->AddComponent<ModifiedTrackableEventHandler>();
        c.marker = c.go->AddComponent<CountingMarker>();
        c.model = GameObject::Create("Model", c.go->transform());
        c.model->AddComponent<MeshRenderer>()->SetEnabled(false);
        c.model->AddComponent<SphereCollider>()->SetEnabled(false);
        c.hiddenChild = GameObject::Create("Inactive", c.go->transform());
        c.hiddenChild->AddComponent<MeshRenderer>()->SetEnabled(false);
        c.hiddenChild->SetActive(false);
        c.label = GameObject::Create("Label", c.go->transform());
        c.label->SetActive(false);
        c.misc = GameObject::Create("Misc", c.go->transform());
        c.misc->SetActive(false);
        c.handler->hiddenUIs = {c.label};
        c.marker->model = c.model;
        c.marker->miscUIs = {c.misc, Ref<GameObject>()}; // empty entries are skipped
        return c;
    }

    void See(const std::string& name, TrackingStatus s) {
        Kit().SetCard(name, s);
        w.Step();
    }
};

} // namespace

TEST_F(CardFixture, FoundAndLostFollowTheStatusWithEveryChangeHandled) {
    Card c = MakeCard("Mars");
    w.Step();
    struct Case {
        TrackingStatus status;
        bool found;
    } cases[] = {
        {TrackingStatus::DETECTED, true},         {TrackingStatus::LIMITED, false}, {TrackingStatus::TRACKED, true},
        {TrackingStatus::EXTENDED_TRACKED, true}, {TrackingStatus::TRACKED, true},  {TrackingStatus::NO_POSE, false},
    };
    int expectedEnables = 0, expectedDisables = 0;
    for (auto& k : cases) {
        std::size_t shotsBefore = effects->oneShots().size();
        See("Mars", k.status);
        (k.found ? expectedEnables : expectedDisables)++;
        EXPECT_EQ(c.model->GetComponent<MeshRenderer>()->enabled(), k.found);
        EXPECT_EQ(c.model->GetComponent<SphereCollider>()->enabled(), k.found);
        EXPECT_EQ(c.hiddenChild->GetComponent<MeshRenderer>()->enabled(), k.found) << "inactive children too";
        EXPECT_EQ(c.label->activeSelf(), k.found);
        EXPECT_EQ(c.marker->GetIsCardActive(), k.found);
        EXPECT_EQ(c.marker->enables, expectedEnables);
        EXPECT_EQ(c.marker->disables, expectedDisables);
        if (k.found) {
            EXPECT_EQ(effects->oneShots().size(), shotsBefore + 1) << "found again plays the sound again";
        }
    }
}

TEST_F(CardFixture, OnlyTheCardNamedSunChangesSunDetection) {
    PlanetsARManager* manager = GameObject::Create("Manager")->AddComponent<PlanetsARManager>();
    MakeCard("Sun");
    MakeCard("sun");
    MakeCard("Sunflower");
    w.Step();
    See("sun", TrackingStatus::TRACKED);
    See("Sunflower", TrackingStatus::TRACKED);
    EXPECT_FALSE(manager->isSunDetected);
    See("Sun", TrackingStatus::DETECTED);
    EXPECT_TRUE(manager->isSunDetected);
    See("Sun", TrackingStatus::LIMITED);
    EXPECT_FALSE(manager->isSunDetected);
}

TEST_F(CardFixture, MarkersAttachOnTheFirstFrameTheManagerExists) {
    Card c = MakeCard("Io");
    w.Step(5);
    GameObject* mgrObj = GameObject::Create("Manager");
    GameObject* camChild = GameObject::Create("CameraChild");
    camChild->transform()->SetEulerAngles({0, 45, 0});
    auto* manager = mgrObj->AddComponent<PlanetsARManager>();
    manager->arCameraChildLeft = camChild;
    EXPECT_EQ(manager->OnHideAllUIs.Count(), 0u);
    w.Step();
    EXPECT_EQ(manager->OnHideAllUIs.Count(), 1u);
    EXPECT_EQ(manager->OnStopUIAnim.Count(), 1u);
    EXPECT_EQ(c.marker->cam.get(), camChild->transform());

    // Through the interface, Restart is the base's: it attaches again, once.
    IMarkerScript* asInterface = c.marker;
    asInterface->Restart();
    w.Step();
    EXPECT_EQ(c.marker->ownRestarts, 0);
    EXPECT_EQ(manager->OnHideAllUIs.Count(), 1u);
    // The interface's OnMarkerEnable reaches the override.
    asInterface->OnMarkerEnable();
    EXPECT_EQ(c.marker->enables, 1);

    // Outside AR and mixed states, markers take the camera but listen to nothing.
    GlobalARManager* global = GameObject::Create("Global")->AddComponent<GlobalARManager>();
    global->currentSceneState = GlobalARManager::SceneState::VR;
    Card vr = MakeCard("Europa");
    w.Step(2);
    EXPECT_EQ(manager->OnHideAllUIs.Count(), 1u);
    EXPECT_EQ(vr.marker->cam.get(), camChild->transform());
}

TEST_F(CardFixture, InfoLayerOnWhileLostRestsTheModelAndShowsNoExtraPanels) {
    auto* manager = GameObject::Create("Manager")->AddComponent<PlanetsARManager>();
    manager->arCameraChildLeft = GameObject::Create("CameraChild");
    Card c = MakeCard("Titan");
    GameObject* pivotObj = GameObject::Create("Pivot");
    c.marker->planetAutoRotate = pivotObj->AddComponent<PlanetAutorotate>();
    w.Step(2);
    c.model->transform()->SetLocalEulerAngles({0, 80, 0});
    manager->isInfoOn = false;
    manager->OnHideAllUIs.Raise();
    EXPECT_FALSE(c.marker->planetAutoRotate->enabled());
    manager->isInfoOn = true;
    manager->OnHideAllUIs.Raise();
    w.StepSeconds(0.5);
    EXPECT_NEAR(c.model->transform()->localEulerAngles().y, 0, 0.01f);
    EXPECT_FALSE(c.misc->activeSelf());
    EXPECT_TRUE(c.marker->planetAutoRotate->enabled());

    // Found with the info layer on: the extra panels come with it.
    See("Titan", TrackingStatus::TRACKED);
    EXPECT_TRUE(c.misc->activeSelf());
    // A routine named by a subclass's intro is stopped by OnStopUIAnim.
    manager->OnStopUIAnim.Raise();
}

TEST_F(CardFixture, HandlersWithoutACardOrMarkerStayQuiet) {
    GameObject* bare = GameObject::Create("NoCard");
    auto* h = bare->AddComponent<ModifiedTrackableEventHandler>();
    w.Step();
    EXPECT_FALSE(h->trackable);

    GameObject* dummy = GameObject::Create("Logo");
    dummy->AddComponent<tracking::ImageTargetBehaviour>();
    auto* d = dummy->AddComponent<DummyTrackable>();
    GameObject* shown = GameObject::Create("Shown", dummy->transform());
    shown->SetActive(false);
    d->hiddenUIs = {shown};
    GameObject* art = GameObject::Create("Art", dummy->transform());
    art->AddComponent<MeshRenderer>()->SetEnabled(false);
    w.Step();
    See("Logo", TrackingStatus::TRACKED);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(art->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(effects->oneShots().empty()) << "no marker, no sound";
}
