// Name labels that would cover one another are spread upwards, in list order; labels clear of
// each other and hidden labels stay where they are.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "explorer/LabelSpacing.h"

using starlume::ScreenLabel;

namespace {

std::vector<float> SpreadYs(std::vector<ScreenLabel> labels) {
    starlume::SpreadLabels(labels);
    std::vector<float> ys;
    for (const ScreenLabel& l : labels) ys.push_back(l.centre.y);
    return ys;
}

TEST(LabelSpacing, OverlappingLabelsMoveUpAboveTheEarlierOnes) {
    const sl::Vector2 half{40, 10};
    struct Case {
        const char* what;
        std::vector<ScreenLabel> labels;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {"apart", {{{0, 0}, half, true}, {{200, 0}, half, true}}, {0, 0}},
        {"side by side, touching only", {{{0, 0}, half, true}, {{80, 0}, half, true}}, {0, 0}},
        {"overlapping", {{{0, 0}, half, true}, {{30, 5}, half, true}}, {0, 20}},
        {"three on one spot stack up", {{{0, 0}, half, true}, {{0, 0}, half, true}, {{0, 0}, half, true}}, {0, 20, 40}},
        {"moved above one, onto another: above that too",
         {{{0, 0}, half, true}, {{0, 20}, half, true}, {{10, 5}, half, true}},
         {0, 20, 40}},
        {"a hidden label takes no room", {{{0, 0}, half, false}, {{0, 0}, half, true}}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpreadYs(c.labels), c.ys) << c.what;
}

} // namespace

// Chart labels beside their dots: close dots (the HR diagram's Vega and Sirius, Betelgeuse and
// Antares), dots on one spot and dots against the chart's edge each get a label that meets no
// other label and no dot (nor a chart's axis), inside the chart and near its own dot; a label off
// its first ring asks for a leader line.
TEST(LabelPlacement, CloseDotsGetLabelsThatMeetNothingAndStayNearTheirDots) {
    using starlume::DotLabel;
    const sl::Rect chart{-200, -130, 400, 260};
    const float dotRadius = 8;
    struct Case {
        const char* what;
        std::vector<sl::Vector2> dots;
        std::vector<sl::Rect> keepClear{};
    };
    const Case cases[] = {
        {"two apart", {{-100, 0}, {100, 0}}},
        {"Vega and Sirius", {{-60, 20}, {-56, 12}}},
        {"Betelgeuse and Antares at the top right", {{150, 110}, {146, 104}}},
        {"three on one spot", {{0, 0}, {0, 0}, {0, 0}}},
        {"a row of five a dot apart", {{-20, 0}, {-4, 0}, {12, 0}, {28, 0}, {44, 0}}},
        {"a row on a chart's axis", {{-20, 0}, {-4, 0}, {12, 0}, {28, 0}, {44, 0}}, {{-190, -1, 380, 2}}},
        {"a close pair in the bottom-left corner", {{-195, -125}, {-190, -122}}},
        {"the stars of the HR diagram",
         {{-45, 100}, {-20, 30}, {-24, 24}, {60, 60}, {70, 30}, {82, 100}, {80, 95}, {30, 10}, {90, -70}}},
    };
    auto meet = [](sl::Vector2 a, sl::Vector2 ah, sl::Vector2 b, sl::Vector2 bh) {
        return std::fabs(a.x - b.x) < ah.x + bh.x - 0.01f && std::fabs(a.y - b.y) < ah.y + bh.y - 0.01f;
    };
    for (const Case& c : cases) {
        std::vector<DotLabel> labels;
        for (std::size_t i = 0; i < c.dots.size(); ++i)
            labels.push_back({c.dots[i], {i % 2 ? 38.f : 26.f, 8}, {}, false});
        starlume::PlaceLabelsBeside(labels, dotRadius, chart, c.keepClear);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const DotLabel& l = labels[i];
            EXPECT_LE((l.centre - l.dot).Magnitude(), starlume::MaxLabelDistance(l.half, dotRadius)) << c.what << i;
            EXPECT_TRUE(chart.Contains(l.centre - l.half) && chart.Contains(l.centre + l.half)) << c.what << i;
            const bool adjacent = std::fabs(l.centre.x - l.dot.x) <= l.half.x + dotRadius + 2.01f &&
                                  std::fabs(l.centre.y - l.dot.y) <= l.half.y + dotRadius + 2.01f;
            EXPECT_EQ(l.leader, !adjacent) << c.what << i;
            for (const sl::Rect& r : c.keepClear)
                EXPECT_FALSE(meet(l.centre, l.half, r.center(), r.size() * 0.5f)) << c.what << i;
            for (std::size_t j = 0; j < labels.size(); ++j) {
                EXPECT_FALSE(meet(l.centre, l.half, labels[j].dot, {dotRadius, dotRadius})) << c.what << i << j;
                if (j != i) {
                    EXPECT_FALSE(meet(l.centre, l.half, labels[j].centre, labels[j].half)) << c.what << i << j;
                }
            }
        }
    }
}
