// Narration clips through libsndfile: true lengths from real files; unreadable or missing clips
// give no clip and nothing else fails.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ar/narration/ClipLoader.h"
#include "engine/services/Folders.h"
#include "engine/world/World.h"

namespace fs = std::filesystem;
using namespace starlume;

namespace {

struct Clips : ::testing::Test {
    sl::World world; // each case has a clip library of its own
    fs::path dir;
    fs::path previousAssets;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("narration-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "narration");
        previousAssets = sl::Folders::AssetsFolder();
        sl::Folders::SetAssetsFolder(dir);
    }
    void TearDown() override {
        sl::Folders::SetAssetsFolder(previousAssets);
        fs::remove_all(dir);
    }
    // A mono 16-bit file of `frames` samples at `rate`.
    fs::path Wav(const std::string& name, int rate, int frames) {
        fs::path path = dir / "narration" / (name + ".wav");
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
        std::vector<float> samples(static_cast<std::size_t>(frames), 0.25f);
        sf_writef_float(f, samples.data(), frames);
        sf_close(f);
        return path;
    }
};

TEST_F(Clips, LengthComesFromTheSamples) {
    auto clip = LoadClip(Wav("Io", 22050, 22050 * 3 / 2));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Io");
    EXPECT_DOUBLE_EQ(clip->length, 1.5);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_FALSE(clip->samples) << "decoded when it first plays";
    ASSERT_TRUE(clip->Samples());
    EXPECT_EQ(clip->Samples()->size(), 33075u);
    EXPECT_NEAR((*clip->Samples())[100], 0.25f, 1e-3);
}

TEST_F(Clips, UnreadableOrMissingClipsLeaveTheBodySilent) {
    std::ofstream(dir / "narration" / "Broken.wav") << "not a sound file";
    EXPECT_FALSE(LoadClip(dir / "narration" / "Broken.wav"));
    EXPECT_FALSE(NarrationClipFor("Broken"));
    EXPECT_FALSE(NarrationClipFor("Nowhere"));
    Wav("Empty", 22050, 0);
    EXPECT_FALSE(NarrationClipFor("Empty"));
}

TEST_F(Clips, BodyNamesCannotLeaveTheNarrationFolder) {
    Wav("Io", 8000, 8000);
    fs::create_directories(dir / "narration" / "sub");
    fs::copy_file(dir / "narration" / "Io.wav", dir / "outside.wav");
    for (const char* name : {"../outside", "sub/../Io", "", ".."}) EXPECT_FALSE(NarrationClipFor(name)) << name;
}

TEST_F(Clips, AssetsClipIsFoundByNameAndKept) {
    Wav("Zz Test Body 51 b", 16000, 16000 * 2);
    auto clip = NarrationClipFor("Zz Test Body 51 b");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length, 2.0);
    EXPECT_EQ(NarrationClipFor("Zz Test Body 51 b"), clip); // kept in the library
}

} // namespace
