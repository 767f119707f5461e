// Tracker datasets on disk: what is saved loads back, and a damaged or inconsistent dataset is a
// clear error that leaves the loaded cards alone.
#include "CardFixture.h"

#include "platform/tracking/camera/detail/Dataset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace starlume::tracking::camera::testing {
namespace {

TargetFeatures SmallTarget(const std::string& name, double width, double height) {
    TargetFeatures t;
    t.name = name;
    t.widthMm = width;
    t.heightMm = height;
    t.referenceWidth = 40;
    t.referenceHeight = 56;
    cv::RNG rng(1);
    for (int i = 0; i < 12; ++i) t.points.emplace_back(rng.uniform(0.f, 40.f), rng.uniform(0.f, 56.f));
    t.descriptors.create(12, 32, CV_8U);
    rng.fill(t.descriptors, cv::RNG::UNIFORM, 0, 256);
    t.picture.create(14, 10, CV_8U);
    rng.fill(t.picture, cv::RNG::UNIFORM, 0, 256);
    return t;
}

TEST(Dataset, LoadsBackWhatWasSavedIncludingNamesThatNeedEscaping) {
    const auto folder = FreshTempFolder("roundtrip");
    const std::vector<TargetFeatures> saved = {SmallTarget("Earth", 63, 88),
                                               SmallTarget("Tom & \"Jerry\" <b> 'x'", 50.5, 70.25)};
    ASSERT_TRUE(SaveDataset(folder, "00_DIDA", saved));
    std::vector<TargetFeatures> loaded;
    const KitResult result = LoadDataset(folder, "00_DIDA", loaded);
    ASSERT_TRUE(result) << result.message;
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].name, saved[i].name);
        EXPECT_DOUBLE_EQ(loaded[i].widthMm, saved[i].widthMm);
        EXPECT_DOUBLE_EQ(loaded[i].heightMm, saved[i].heightMm);
        EXPECT_EQ(loaded[i].points, saved[i].points);
        EXPECT_EQ(cv::norm(loaded[i].descriptors, saved[i].descriptors, cv::NORM_L1), 0);
        EXPECT_EQ(cv::norm(loaded[i].picture, saved[i].picture, cv::NORM_L1), 0);
    }
    std::filesystem::remove_all(folder);
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct Damage {
    const char* label;
    std::function<void(const std::filesystem::path&)> apply;
};

class DamagedDataset : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDataset, FailsWithAMessageAndKeepsTheLoadedCards) {
    const auto folder = FreshTempFolder("damaged");
    ASSERT_TRUE(SaveDataset(folder, "00_DIDA", {SmallTarget("Earth", 63, 88), SmallTarget("Mars", 63, 88)}));
    const auto good = FreshTempFolder("good");
    ASSERT_TRUE(SaveDataset(good, "00_DIDA", {SmallTarget("Venus", 63, 88)}));
    CardTracker tracker;
    ASSERT_TRUE(tracker.LoadDataset(good.string()));
    const auto before = tracker.TargetNames();

    GetParam().apply(folder);
    const KitResult result = tracker.LoadDataset(folder.string());
    EXPECT_FALSE(result) << GetParam().label;
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(tracker.TargetNames(), before);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(good);
}

void Truncate(const std::filesystem::path& file, double share) {
    const std::string text = ReadText(file);
    WriteText(file, text.substr(0, static_cast<std::size_t>(text.size() * share)));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDataset,
    ::testing::Values(
        Damage{"features cut in half", [](const auto& f) { Truncate(f / "00_DIDA.dat", 0.5); }},
        Damage{"features cut to the header", [](const auto& f) { Truncate(f / "00_DIDA.dat", 0.001); }},
        Damage{"one byte flipped",
               [](const auto& f) {
                   std::string text = ReadText(f / "00_DIDA.dat");
                   text[text.size() / 2] = static_cast<char>(text[text.size() / 2] ^ 0x40);
                   WriteText(f / "00_DIDA.dat", text);
               }},
        Damage{"features missing", [](const auto& f) { std::filesystem::remove(f / "00_DIDA.dat"); }},
        Damage{"target list missing", [](const auto& f) { std::filesystem::remove(f / "00_DIDA.xml"); }},
        Damage{"target without features",
               [](const auto& f) {
                   WriteText(f / "00_DIDA.xml",
                             "<TrackerDataset><ImageTarget name=\"Pluto\" size=\"63 88\"/></TrackerDataset>");
               }},
        Damage{"size not numbers",
               [](const auto& f) {
                   WriteText(f / "00_DIDA.xml",
                             "<TrackerDataset><ImageTarget name=\"Earth\" size=\"wide tall\"/></TrackerDataset>");
               }},
        Damage{"negative size",
               [](const auto& f) {
                   WriteText(f / "00_DIDA.xml",
                             "<TrackerDataset><ImageTarget name=\"Earth\" size=\"-63 88\"/></TrackerDataset>");
               }},
        Damage{"no targets", [](const auto& f) { WriteText(f / "00_DIDA.xml", "<TrackerDataset></TrackerDataset>"); }},
        Damage{"target listed twice",
               [](const auto& f) {
                   WriteText(
                       f / "00_DIDA.xml",
                       "<ImageTarget name=\"Earth\" size=\"63 88\"/><ImageTarget name=\"Earth\" size=\"63 88\"/>");
               }},
        Damage{"unterminated element",
               [](const auto& f) { WriteText(f / "00_DIDA.xml", "<ImageTarget name=\"Earth\" size=\"63 88\""); }},
        Damage{"garbage features", [](const auto& f) { WriteText(f / "00_DIDA.dat", std::string(5000, '\x7f')); }}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

} // namespace
} // namespace starlume::tracking::camera::testing
