// Colour tags in interface texts: the runs they cut a text into.
#include <gtest/gtest.h>

#include "app/frontend/RichText.h"

using namespace starlume::frontend;

TEST(RichText, ColourTagsCutATextIntoRuns) {
    std::vector<TextRun> runs;
    SplitColourTags("6.56 ft\n<#FF003DC8>WIDTH", runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "6.56 ft\n");
    EXPECT_FALSE(runs[0].colour);
    EXPECT_EQ(runs[1].text, "WIDTH");
    ASSERT_TRUE(runs[1].colour);
    EXPECT_FLOAT_EQ(runs[1].colour->r, 1);
    EXPECT_FLOAT_EQ(runs[1].colour->g, 0);
    EXPECT_NEAR(runs[1].colour->a, 200 / 255.f, 1e-6f);
    SplitColourTags("<#00FF64>", runs); // six digits, nothing after
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].text.empty());
    // Not tags: kept as text.
    for (const char* text : {"a <#XYZ> b", "x <#FF00", "plain"}) {
        SplitColourTags(text, runs);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_FALSE(runs[0].colour) << text;
    }
}
