#include <gtest/gtest.h>

#include <cmath>

#include "app/frontend/Mixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/TestWorld.h"

using namespace starlume::frontend;

namespace {

sl::AudioClipPtr Clip(std::vector<float> samples, int frequency = 48000, int channels = 1, std::string name = "clip") {
    auto c = std::make_shared<sl::AudioClip>();
    c->name = std::move(name);
    c->frequency = frequency;
    c->channels = channels;
    c->length = static_cast<double>(samples.size()) / channels / frequency;
    c->samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return c;
}

std::vector<float> MixFrames(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * Mixer::kChannels, 99.f);
    m.Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(Mixer, SumsVoicesAtTheirVolumesAndClamps) {
    Mixer m(48000);
    auto ones = Clip(std::vector<float>(4800, 1.f));
    int a = 0, b = 0;
    m.Sync({{&a, 0, ones, 0, 0.25f, false}, {&b, 0, ones, 0, 0.5f, false}});
    auto out = MixFrames(m, 10);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.75f) << "both channels carry a mono clip, the buffer is overwritten";
    m.Sync({{&a, 0, ones, 0, 1.f, false}, {&b, 0, ones, 0, 1.f, false}});
    for (float s : MixFrames(m, 4)) EXPECT_FLOAT_EQ(s, 1.f);
}

TEST(Mixer, ResamplesStereoClipsAndStopsAtTheirEnd) {
    Mixer m(48000);
    // 24 kHz stereo: left rises 0, 1, 2...; right is constant -0.5; two frames per clip frame out.
    std::vector<float> samples;
    for (int i = 0; i < 10; ++i) samples.insert(samples.end(), {static_cast<float>(i) * 0.01f, -0.5f});
    int key = 0;
    m.Sync({{&key, 0, Clip(samples, 24000, 2), 0, 1.f, false}});
    auto out = MixFrames(m, 30);
    EXPECT_NEAR(out[2 * 2], 0.01f, 1e-5f); // frame 2 is clip frame 1
    EXPECT_NEAR(out[3 * 2], 0.015f, 1e-5f); // halfway between clip frames 1 and 2
    EXPECT_FLOAT_EQ(out[3 * 2 + 1], -0.5f);
    EXPECT_FLOAT_EQ(out[25 * 2], 0.f) << "past the clip's 20 output frames, silence";
}

TEST(Mixer, LoopingVoicesWrapAndSyncKeepsOrMovesTheReadPosition) {
    Mixer m(1000);
    std::vector<float> ramp; // one second: the sample is its own time
    for (int i = 0; i < 1000; ++i) ramp.push_back(static_cast<float>(i) / 1000.f);
    auto clip = Clip(ramp, 1000);
    int key = 0;
    m.Sync({{&key, 0, clip, 0.995, 1.f, true}});
    auto out = MixFrames(m, 10);
    EXPECT_NEAR(out[0], 0.995f, 1e-4f);
    EXPECT_NEAR(out[2 * 5], 0.f, 1e-4f) << "wrapped to the start";

    // The voice is at 0.005 s now: a source position close to it keeps playback continuous...
    m.Sync({{&key, 0, clip, 0.0, 1.f, true}});
    EXPECT_NEAR(MixFrames(m, 1)[0], 0.005f, 1e-4f);
    // ...and one far from it (a seek or a restart) moves it.
    m.Sync({{&key, 0, clip, 0.5, 1.f, true}});
    EXPECT_NEAR(MixFrames(m, 1)[0], 0.5f, 1e-4f);
    m.Sync({});
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.f);
}

TEST(Mixer, GathersPlayingUnmutedSourcesAndTheirOneShots) {
    sl::TestWorld world;
    auto clip = Clip(std::vector<float>(48000, 0.5f));
    auto make = [&](const char* name) {
        auto* s = sl::GameObject::CreateIn(*world.scene, name)->AddComponent<sl::AudioSource>();
        s->clip = clip;
        return s;
    };
    sl::AudioSource* playing = make("Playing");
    sl::AudioSource* muted = make("Muted");
    sl::AudioSource* paused = make("Paused");
    sl::AudioSource* stopped = make("Stopped");
    playing->volume = 0.4f;
    playing->Play();
    playing->PlayOneShot(clip, 0.5f);
    muted->mute = true;
    muted->Play();
    paused->Play();
    paused->Pause();
    (void)stopped;
    world.Step(6); // 0.1 s

    std::vector<VoiceRequest> voices;
    Mixer::Gather(sl::AudioSource::All(), voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].key, playing);
    EXPECT_NEAR(voices[0].position, 0.1, 1e-6);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_EQ(voices[1].slot, 1);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
}
