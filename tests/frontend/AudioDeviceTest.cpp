#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/frontend/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/TestWorld.h"

namespace {

// Stops the audio system so that the next device opens with the driver the test chose.
struct AudioDriver {
    explicit AudioDriver(const char* name, const std::string& file = {}) {
        starlume::frontend::AudioOutput::ShutdownAudio();
        previous_ = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        setenv("SDL_AUDIODRIVER", name, 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver() {
        starlume::frontend::AudioOutput::ShutdownAudio();
        if (previous_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::string previous_;
};

} // namespace

// The disk driver writes the mixed output to a file in real time; the test waits for it (a few
// tenths of a second, bounded) and checks that the narration's tone is really there.
TEST(AudioDevice, NarrationReachesTheOutputAtItsVolume) {
    auto file = std::filesystem::temp_directory_path() / ("starlume_audio_" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(file);
    AudioDriver driver("disk", file.string());

    sl::TestWorld world;
    auto clip = std::make_shared<sl::AudioClip>();
    clip->name = "Narration";
    clip->frequency = 22050;
    clip->length = 2;
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.8f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / 22050.f);
    clip->samples = std::make_shared<const std::vector<float>>(std::move(tone));
    auto* source = sl::GameObject::CreateIn(*world.scene, "Narrator")->AddComponent<sl::AudioSource>();
    source->clip = clip;
    source->volume = 0.5f;
    source->Play();
    world.Step();

    {
        starlume::frontend::AudioOutput output;
        ASSERT_TRUE(output.open()) << "the disk audio driver did not open";
        output.Update();
        EXPECT_EQ(output.mixer().voiceCount(), 1u);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const std::uintmax_t wanted = 48000 * 2 * sizeof(float) / 4; // a quarter of a second
        std::error_code ec;
        while (std::chrono::steady_clock::now() < deadline &&
               (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) < wanted))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<float> samples;
    {
        std::ifstream raw(file, std::ios::binary);
        raw.seekg(0, std::ios::end);
        samples.resize(static_cast<std::size_t>(raw.tellg()) / sizeof(float));
        raw.seekg(0);
        raw.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    }
    std::filesystem::remove(file);
    ASSERT_GE(samples.size(), 48000u / 2) << "the device wrote too little";
    float peak = 0;
    double energy = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    EXPECT_NEAR(peak, 0.4f, 0.02f) << "the tone's amplitude times the source volume";
    EXPECT_GT(rms, 0.2) << "not silent";
}

TEST(AudioDevice, WithoutADeviceTheApplicationIsSilentNotBroken) {
    AudioDriver driver("no-such-driver");
    starlume::frontend::AudioOutput output;
    EXPECT_FALSE(output.open());
    output.Update(); // harmless
}
