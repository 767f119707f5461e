// Orbit-mode narration (one planet at a time, ambient sound of the single planet in view), the
// probe scenes' double-tap mute and the volume controls.
#include <gtest/gtest.h>

#include <memory>

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/narration/AudioSlider.h"
#include "ar/narration/SatelliteVoiceOverManager.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/narration/VoiceOverManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace sl;
using namespace starlume;

namespace {

AudioClipPtr Clip(const std::string& name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = seconds;
    return c;
}

struct Orbit : ::testing::Test {
    TestWorld w{0.02f};
    GlobalARManager* monitor = nullptr;
    VoiceOverManager* vo = nullptr;
    std::vector<PlanetMarkerScript*> planets;

    void SetUp() override {
        monitor = GameObject::Create("Global")->AddComponent<GlobalARManager>();
        monitor->lookAtTargetCamera = GameObject::Create("Camera");
        w.Step();
        monitor->SetEnabled(false); // the test decides which planet cards are in view
        GameObject* go = GameObject::Create("VoiceOver");
        vo = go->AddComponent<VoiceOverManager>();
        vo->audioSource = go->AddComponent<AudioSource>();
        vo->ambientSource = GameObject::Create("Ambient")->AddComponent<AudioSource>();
        for (int i = 0; i < 3; ++i) {
            vo->planetVOs.push_back(Clip("vo" + std::to_string(i), 10));
            vo->planetAmbients.push_back(Clip("ambient" + std::to_string(i), 5));
            GameObject* card = GameObject::Create("Planet" + std::to_string(i));
            card->SetActive(false);
            auto* marker = card->AddComponent<PlanetMarkerScript>();
            marker->indexNum = i;
            planets.push_back(marker);
        }
        w.Step();
    }
    void InView(std::initializer_list<int> indices) {
        monitor->planetActiveTrackables.clear();
        for (int i : indices) monitor->planetActiveTrackables.push_back(planets[static_cast<std::size_t>(i)]);
        w.Step(2);
    }
};

TEST_F(Orbit, AmbientPlaysOnlyForASinglePlanetInView) {
    InView({1});
    EXPECT_TRUE(vo->ambientSource->isPlaying());
    EXPECT_EQ(vo->ambientSource->clip->name, "ambient1");
    EXPECT_EQ(vo->currentIndex, 1);
    InView({1, 2});
    EXPECT_FALSE(vo->ambientSource->isPlaying());
    EXPECT_EQ(vo->currentIndex, VoiceOverManager::kNoPlanet);
    InView({2});
    EXPECT_EQ(vo->ambientSource->clip->name, "ambient2");
    EXPECT_TRUE(vo->ambientSource->isPlaying());
    monitor->currentSceneState = GlobalARManager::SceneState::VR; // the viewer leaves ambient alone
    InView({});
    EXPECT_TRUE(vo->ambientSource->isPlaying());
}

TEST_F(Orbit, ChangeAudioPlaysThePlanetAndTheSameIndexToggles) {
    InView({0, 1}); // no single planet: currentIndex 99
    vo->ChangeAudio(2);
    EXPECT_TRUE(vo->audioSource->isPlaying());
    EXPECT_EQ(vo->audioSource->clip->name, "vo2");
    EXPECT_FLOAT_EQ(vo->clipTime, 10);
    EXPECT_TRUE(vo->IsRoutineRunning("IEHighlight"));
    vo->ChangeAudio(2);
    EXPECT_FALSE(vo->audioSource->isPlaying());
    EXPECT_FALSE(vo->IsRoutineRunning("IEHighlight"));
    vo->ChangeAudio(2);
    EXPECT_TRUE(vo->audioSource->isPlaying());
    vo->ChangeAudio(0);
    EXPECT_EQ(vo->audioSource->clip->name, "vo0");
}

TEST_F(Orbit, VolumeDialReachesTheCardNarrationBar) {
    auto* channel = GameObject::Create("VO")->AddComponent<AudioSource>();
    auto* bar = GameObject::CreateUI("Bar")->AddComponent<TrackerAudioPlayer>();
    bar->audioSource = channel;
    GameObject* dial = GameObject::CreateUI("Dial");
    auto* slider = dial->AddComponent<AudioSlider>();
    slider->slider = dial->AddComponent<Slider>();
    slider->sliderHandle = GameObject::CreateUI("Handle", dial->transform())->transform();
    slider->sliderGradient = GameObject::CreateUI("Gradient", dial->transform())->AddComponent<Image>();
    slider->voManager = vo;
    w.Step();
    slider->slider->SetValueWithoutNotify(0.5f);
    slider->OnChangeSliderValue();
    EXPECT_FLOAT_EQ(channel->volume, 0.5f);
    EXPECT_FLOAT_EQ(slider->sliderGradient->fillAmount, 0.375f);
    EXPECT_NEAR(slider->sliderHandle->localEulerAngles().z, 360.f - 45.f, 1e-3);
}

TEST(ProbeNarration, TwoTapsWithinHalfASecondMuteASingleTapOnlyArms) {
    TestWorld w{0.02f};
    GameObject* go = GameObject::Create("SatelliteVO");
    auto* vo = go->AddComponent<SatelliteVoiceOverManager>();
    vo->audioSource = go->AddComponent<AudioSource>();
    vo->ambientSource = GameObject::Create("Ambient")->AddComponent<AudioSource>();
    vo->bgmSource = GameObject::Create("BGM")->AddComponent<AudioSource>();
    vo->sliderObject = GameObject::CreateUI("Volume")->AddComponent<Slider>();
    vo->audioSource->volume = 0.8f;
    vo->ambientSource->volume = 0.3f;
    w.Step();

    vo->ChangeMode("Ambient");
    EXPECT_TRUE(vo->isAmbientTapped);
    EXPECT_FLOAT_EQ(vo->sliderObject->value(), 0.3f);
    w.StepSeconds(0.6); // too late for a double tap
    EXPECT_FALSE(vo->isAmbientTapped);
    vo->ChangeMode("Ambient");
    EXPECT_FLOAT_EQ(vo->ambientSource->volume, 0.3f);

    vo->ChangeMode("VO");
    w.StepSeconds(0.2);
    vo->ChangeMode("VO");
    EXPECT_FLOAT_EQ(vo->audioSource->volume, 0);
    EXPECT_FALSE(vo->isVoTapped);
    EXPECT_FLOAT_EQ(vo->ambientSource->volume, 0.3f);

    vo->ChangeVOVolume(0.6f);
    EXPECT_FLOAT_EQ(vo->audioSource->volume, 0.6f);
    vo->ChangeMode("BGM");
    vo->ChangeVOVolume(0.1f); // only in narration mode
    EXPECT_FLOAT_EQ(vo->audioSource->volume, 0.6f);
}

} // namespace
