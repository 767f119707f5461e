// Descriptor lookup: the popcount variant in use counts like the portable one, the vocabulary
// finds a descriptor's true neighbour among many and names a runner-up of another card only, its
// answers do not depend on the lookups before them, and
// a tracker with a thousand cards loaded still finds the right one.
#include "CardFixture.h"

#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/DescriptorIndex.h"
#include "platform/tracking/camera/detail/HammingDistance.h"
#include "platform/tracking/camera/detail/ReferenceFeatures.h"

#include <gtest/gtest.h>

namespace starlume::tracking::camera::testing {
namespace {

cv::Mat RandomDescriptors(int rows, std::uint64_t seed) {
    cv::Mat d(rows, kDescriptorBytes, CV_8U);
    cv::RNG rng(seed);
    rng.fill(d, cv::RNG::UNIFORM, 0, 256);
    return d;
}

TEST(DescriptorLookup, DispatchedPopcountGivesThePortableDistances) {
    cv::Mat rows = RandomDescriptors(300, 1);
    rows.row(0).setTo(0);
    rows.row(1).setTo(255); // 256 bits apart from row 0
    std::vector<std::uint16_t> many(static_cast<std::size_t>(rows.rows)), portableMany(many.size());
    for (int q = 0; q < rows.rows; q += 7) {
        HammingDistances32(rows.ptr(q), rows.data, many.size(), many.data());
        portable::HammingDistances32(rows.ptr(q), rows.data, many.size(), portableMany.data());
        EXPECT_EQ(many, portableMany) << "query " << q;
        for (int r = 0; r < rows.rows; r += 13)
            EXPECT_EQ(HammingDistance32(rows.ptr(q), rows.ptr(r)),
                      portable::HammingDistance32(rows.ptr(q), rows.ptr(r)));
    }
    EXPECT_EQ(HammingDistance32(rows.ptr(0), rows.ptr(1)), 256);
    EXPECT_EQ(portable::HammingDistance32(rows.ptr(0), rows.ptr(0)), 0);
}

TEST(DescriptorLookup, FindsTheStoredNeighbourAndARunnerUpOfAnotherGroup) {
    constexpr int kRows = 40000;
    const cv::Mat rows = RandomDescriptors(kRows, 2);
    std::vector<int> groups(kRows);
    for (int i = 0; i < kRows; ++i) groups[static_cast<std::size_t>(i)] = i / 40; // a thousand "cards"
    DescriptorIndex index;
    index.Build(rows, groups);
    cv::RNG rng(3);
    int found = 0;
    constexpr int kQueries = 400;
    for (int n = 0; n < kQueries; ++n) {
        const int row = rng.uniform(0, kRows);
        cv::Mat query = rows.row(row).clone();
        for (int flip = 0; flip < 12; ++flip) {
            const int bit = rng.uniform(0, 256);
            query.data[bit / 8] = static_cast<std::uint8_t>(query.data[bit / 8] ^ (1u << (bit % 8)));
        }
        const DescriptorIndex::Nearest m = index.Find(query.data);
        if (m.row != row) continue;
        ++found;
        EXPECT_LE(m.distance, 12);
        EXPECT_GT(m.secondDistance, m.distance);
    }
    // Uniformly random words are the vocabulary's hardest case (nothing to cluster: about 70%
    // found here); a walk that lost its way would find almost none among 40,000.
    EXPECT_GE(found, kQueries / 2);

    // Two rows of one group next to the query: the runner-up is not the second of them.
    cv::Mat pair = RandomDescriptors(3, 4);
    pair.row(0).copyTo(pair.row(1));
    pair.at<std::uint8_t>(1, 0) ^= 1;
    DescriptorIndex small;
    small.Build(pair, {7, 7, 8});
    const DescriptorIndex::Nearest m = small.Find(pair.ptr(0));
    EXPECT_EQ(m.row, 0);
    EXPECT_EQ(m.secondDistance, HammingDistance32(pair.ptr(0), pair.ptr(2)));
}

// A lookup keeps its open nodes between calls only as scratch: the answers to a set of queries are
// the same whichever came before, including queries at the far ends of the distance range (a
// stored row itself, and its complement, 256 bits from it).
TEST(DescriptorLookup, AnswersDoNotDependOnTheQueriesBefore) {
    constexpr int kRows = 5000;
    const cv::Mat rows = RandomDescriptors(kRows, 5);
    std::vector<int> groups(kRows);
    for (int i = 0; i < kRows; ++i) groups[static_cast<std::size_t>(i)] = i / 50;
    DescriptorIndex index;
    index.Build(rows, groups);
    cv::Mat queries = RandomDescriptors(60, 6);
    rows.row(17).copyTo(queries.row(0));
    cv::bitwise_not(rows.row(17), queries.row(1));

    std::vector<DescriptorIndex::Nearest> forward;
    for (int q = 0; q < queries.rows; ++q) forward.push_back(index.Find(queries.ptr(q)));
    EXPECT_EQ(forward[0].row, 17);
    EXPECT_EQ(forward[0].distance, 0);
    for (int q = queries.rows; q-- > 0;) {
        const DescriptorIndex::Nearest again = index.Find(queries.ptr(q));
        const DescriptorIndex::Nearest& first = forward[static_cast<std::size_t>(q)];
        EXPECT_EQ(again.row, first.row) << "query " << q;
        EXPECT_EQ(again.distance, first.distance) << "query " << q;
        EXPECT_EQ(again.secondDistance, first.secondDistance) << "query " << q;
    }
}

// The fixture's cards among a thousand targets. The extra ones carry random features at random
// places: they fill the vocabulary as a large printed set does, at no cost in card designs.
TEST(DescriptorLookup, AThousandLoadedCardsStillYieldTheRightOne) {
    const CardFixture& fixture = CardFixture::Shared();
    std::vector<TargetFeatures> targets;
    ASSERT_TRUE(LoadDataset(fixture.DatasetFolder(), kDefaultDatasetStem, targets));
    cv::RNG rng(5);
    for (int i = static_cast<int>(targets.size()); i < 1000; ++i) {
        TargetFeatures extra;
        extra.name = "Generated " + std::to_string(i);
        extra.widthMm = 63;
        extra.heightMm = 88;
        extra.referenceWidth = kReferenceWidth;
        extra.referenceHeight = kReferenceWidth * 88 / 63;
        extra.descriptors = RandomDescriptors(300, 100 + static_cast<std::uint64_t>(i));
        for (int p = 0; p < extra.descriptors.rows; ++p)
            extra.points.emplace_back(rng.uniform(0.f, float(extra.referenceWidth)),
                                      rng.uniform(0.f, float(extra.referenceHeight)));
        targets.push_back(std::move(extra));
    }
    const auto folder = FreshTempFolder("thousand");
    ASSERT_TRUE(SaveDataset(folder, kDefaultDatasetStem, targets));
    CardTracker tracker;
    ASSERT_TRUE(tracker.LoadDataset(folder.string()));
    ASSERT_EQ(tracker.TargetNames().size(), 1000u);

    const cv::Mat background = synthetic::RenderClutter(kVga, 8);
    int within = 0;
    for (int i = 0; i < 6; ++i) {
        const auto card = fixture.Place("Earth", synthetic::FacingRotation(10, -5, 3 * i), {5.0 * i, 0, 320});
        const auto frame = synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {.noiseSigma = 2}, rng);
        const auto reports = tracker.ProcessFrame(ToCameraImage(frame.bgr), i / 30.0);
        for (const auto& r : reports) EXPECT_EQ(r.name, "Earth");
        const TargetReport* earth = FindReport(reports, "Earth");
        within += earth && IsFound(earth->status) && CornerError(*earth, frame.corners[0]) <= 5.0;
    }
    EXPECT_GE(within, 5);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace
} // namespace starlume::tracking::camera::testing
