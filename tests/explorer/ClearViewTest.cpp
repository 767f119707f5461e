// Where a body explorer shows its body: in the largest room the panels leave (right of the info
// panel on a wide screen, above it on a tall one), the view widened only where the framed body
// would not fit there, and panels of no size or off the area ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "explorer/bodies/ClearView.h"

namespace {

using starlume::ClearViewFor;

bool DiscMeets(sl::Vector2 c, float r, const sl::Rect& box) {
    const float x = std::clamp(c.x, box.x, box.x + box.width), y = std::clamp(c.y, box.y, box.y + box.height);
    return std::hypot(c.x - x, c.y - y) < r;
}

TEST(ClearView, TheBodyGoesInTheLargestRoomAndTheViewWidensOnlyWhenItMust) {
    struct Case {
        const char* what;
        sl::Rect screen;
        std::vector<sl::Rect> panels;
        float halfAngle;
        bool widened;
    };
    const sl::Rect wide{0, 0, 1280, 720}, small{0, 0, 800, 600}, tall{0, 0, 720, 1280};
    const Case cases[] = {
        {"no panels: the middle, the camera's own view", wide, {}, 17, false},
        {"the info panel bottom left", wide, {{24, 84, 480, 300}}, 17, false},
        {"the info panel and the right menu on a small screen",
         small,
         {{17, 61, 347, 217}, {698, 240, 90, 70}},
         15,
         false},
        {"a tall screen: above the panel, narrower than the body",
         tall,
         {{24, 84, 480, 300}, {574, 580, 130, 100}},
         17,
         true},
        {"a body too wide for the room", small, {{17, 61, 347, 217}, {698, 240, 90, 70}}, 28, true},
        {"a panel of no size and one off the screen", wide, {{100, 100, 0, 50}, {-500, 0, 100, 100}}, 17, false},
    };
    for (const Case& c : cases) {
        const starlume::ClearView v = ClearViewFor(c.screen, c.screen, c.panels, c.halfAngle, 10, 60);
        const sl::Vector2 centre{c.screen.width * (v.lensShift.x + 1) / 2, c.screen.height * (v.lensShift.y + 1) / 2};
        const float radius = starlume::BodyRadiusOnScreen(c.halfAngle, v.fieldOfView, c.screen.height);
        EXPECT_EQ(v.fieldOfView > 60.01f, c.widened) << c.what;
        EXPECT_TRUE(c.screen.Contains(centre - sl::Vector2{radius, radius}) &&
                    c.screen.Contains(centre + sl::Vector2{radius, radius}))
            << c.what;
        for (const sl::Rect& p : c.panels) EXPECT_FALSE(DiscMeets(centre, radius, p)) << c.what;
    }
    // A tall screen puts the body above the panel, a wide one beside it.
    const sl::Rect panel{24, 84, 480, 300};
    EXPECT_GT(ClearViewFor(tall, tall, std::vector{panel}, 17, 10, 60).lensShift.y, 0);
    EXPECT_GT(ClearViewFor(wide, wide, std::vector{panel}, 17, 10, 60).lensShift.x, 0);
}

} // namespace
