// Name labels that would cover one another are spread upwards, in list order; labels clear of
// each other and hidden labels stay where they are.
#include <gtest/gtest.h>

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
