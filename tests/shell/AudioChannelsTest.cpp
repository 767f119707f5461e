#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/EffectTones.h"
#include "audio/UiAudioManager.h"
#include "audio/UniversalBGM.h"
#include "engine/services/Folders.h"
#include "engine/services/Settings.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"

using namespace sl;
using namespace starlume;

namespace {

struct Channels {
    UniversalBGM* bgm;
    Slider* sliders[3];
    AudioSource* sources[3];
};

Channels MakeChannels() {
    Channels c{};
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* audio = GameObject::Create("Audio");
    c.bgm = audio->AddComponent<UniversalBGM>();
    for (int i = 0; i < 3; ++i) {
        c.sliders[i] = GameObject::CreateUI("Slider" + std::to_string(i), canvas->transform())->AddComponent<Slider>();
        c.sources[i] =
            GameObject::Create("Source" + std::to_string(i), audio->transform())->AddComponent<AudioSource>();
    }
    c.bgm->volumeSliderBGM = c.sliders[0];
    c.bgm->volumeSliderVO = c.sliders[1];
    c.bgm->volumeSliderAmbient = c.sliders[2];
    c.bgm->audioSourceBGM = c.sources[0];
    c.bgm->audioSourceVO = c.sources[1];
    c.bgm->audioSourceAmbient = c.sources[2];
    return c;
}

struct AudioChannels : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("starlume-audio-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Folders::SetDataFolder(dir); // each world's settings start from the empty folder
    }
    void TearDown() override {
        Folders::SetDataFolder({});
        std::filesystem::remove_all(dir);
    }
};

} // namespace

TEST_F(AudioChannels, FirstStartUsesDefaultsAndSliderChangesPersistAtOnce) {
    {
        TestWorld w;
        Channels c = MakeChannels();
        w.Step();
        const float defaults[] = {0.3f, 0.6f, 0.2f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(c.sliders[i]->value(), defaults[i]);
            EXPECT_FLOAT_EQ(c.sources[i]->volume, defaults[i]);
        }
        EXPECT_FALSE(Settings::Shared().HasKey("volumeVO")) << "start-up writes nothing back";
        c.sliders[1]->SetValue(0.85f);
        EXPECT_FLOAT_EQ(c.sources[1]->volume, 0.85f);
        EXPECT_FLOAT_EQ(c.bgm->volumeVO, 0.85f);
        EXPECT_FALSE(Settings::Shared().isDirty()) << "written at once";
    }
    // A restart: a fresh store read from the same file.
    Settings fresh(dir);
    EXPECT_FLOAT_EQ(fresh.GetFloat("volumeVO", 0), 0.85f);
    TestWorld w;
    Channels c = MakeChannels();
    w.Step();
    EXPECT_FLOAT_EQ(c.sources[1]->volume, 0.85f);
    EXPECT_FLOAT_EQ(c.sliders[1]->value(), 0.85f);

    c.sources[1]->clip = MakeEffectTones()[0];
    c.sources[1]->Play();
    w.Step(2);
    c.bgm->StopVO();
    EXPECT_FALSE(c.sources[1]->isPlaying());
    EXPECT_DOUBLE_EQ(c.sources[1]->time(), 0);
    c.bgm->HideAudioSource(false);
    EXPECT_FALSE(c.sources[1]->gameObject()->activeSelf());
}

TEST_F(AudioChannels, EffectsOverlapAndUnknownIndicesAreIgnored) {
    TestWorld w;
    GameObject* go = GameObject::Create("UiAudio");
    auto* ui = go->AddComponent<UiAudioManager>();
    ui->audioSource = go->AddComponent<AudioSource>();
    ui->audioClips = MakeEffectTones();
    GameObject::Create("Button")->AddComponent<UiAudioManagerProxy>()->PlayEffect(0);
    UiAudioManager::Play(6);
    UiAudioManager::Play(99);
    UiAudioManager::Play(-1);
    ASSERT_EQ(ui->audioSource->oneShots().size(), 2u);
    EXPECT_EQ(ui->audioSource->oneShots()[1].clip->name, "effect_6");
    w.StepSeconds(1);
    EXPECT_TRUE(ui->audioSource->oneShots().empty());
}

TEST(EffectTones, EachToneIsMadeWhenFirstPlayedAndLastsItsLength) {
    for (const AudioClipPtr& clip : MakeEffectTones()) {
        EXPECT_FALSE(clip->samples) << clip->name << " is made only when it first plays";
        const std::vector<float>* samples = clip->Samples();
        ASSERT_TRUE(samples) << clip->name;
        EXPECT_NEAR(static_cast<double>(samples->size()), clip->frequency * clip->length, 1.0) << clip->name;
        float loudest = 0;
        for (float s : *samples) loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.1f) << clip->name;
        EXPECT_LE(loudest, 0.4f) << clip->name;
        EXPECT_EQ(clip->Samples(), samples) << "made once";
    }
}
