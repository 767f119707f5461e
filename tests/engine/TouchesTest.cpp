// Several touches with ids besides the pointer: their phases and deltas frame by frame, the pinch
// their spread makes (with the injected pinch ratio still there), and the gestures' fingers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

using namespace sl;

namespace {

void Place(TestWorld& w, Vector2 a, Vector2 b, bool held) {
    w.input().QueueTouch(1, a, held);
    w.input().QueueTouch(2, b, held);
}

TEST(Touches, TwoFingersGoDownMoveAndLiftWithTheirIds) {
    TestWorld w;
    Place(w, {100, 100}, {200, 100}, true);
    w.Step();
    const auto& touches = w.input().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].fingerId, 2);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(w.input().pinchRatio(), 1) << "no spread change yet";

    Place(w, {50, 100}, {250, 100}, true); // spread from 100 to 200 pixels
    w.Step();
    EXPECT_EQ(w.input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(w.input().touches()[0].deltaPosition, Vector2(-50, 0));
    EXPECT_FLOAT_EQ(w.input().pinchRatio(), 0.5f);
    EXPECT_FLOAT_EQ(w.gestures().pinchScale(), 2);
    ASSERT_EQ(w.gestures().fingers().size(), 2u);
    EXPECT_EQ(w.gestures().fingers()[1].lastScreenPosition, Vector2(200, 100));
    EXPECT_EQ(w.gestures().fingers()[1].startScreenPosition, Vector2(200, 100));

    w.Step();
    EXPECT_EQ(w.input().touches()[0].phase, TouchPhase::Stationary);
    w.input().QueuePinch(0.8f); // the injected ratio still counts
    w.Step();
    EXPECT_FLOAT_EQ(w.input().pinchRatio(), 0.8f);

    Place(w, {50, 100}, {250, 100}, false);
    w.Step();
    EXPECT_EQ(w.input().touches()[0].phase, TouchPhase::Ended);
    std::vector<const Finger*> down;
    w.gestures().GetFingers(false, 0, down);
    EXPECT_TRUE(down.empty()) << "lifted fingers are not down";
    w.Step();
    EXPECT_TRUE(w.input().touches().empty());
    EXPECT_TRUE(w.gestures().fingers().empty());
}

TEST(Touches, AFingerDownAndMovedInOneFramePinchesFromWhereItWentDown) {
    TestWorld w;
    w.input().QueueTouch(1, {100, 100}, true);
    w.input().QueueTouch(2, {200, 100}, true);
    w.input().QueueTouch(2, {300, 100}, true);
    w.Step();
    EXPECT_EQ(w.input().touches()[1].deltaPosition, Vector2(100, 0));
    EXPECT_FLOAT_EQ(w.input().pinchRatio(), 0.5f);
    w.input().QueueTouch(0, {10, 10}, true); // id 0 is the pointer's: refused
    w.input().QueueTouch(7, {10, 10}, false); // lifting a finger that is not down
    w.Step();
    EXPECT_EQ(w.input().touches().size(), 2u);
}

TEST(Touches, ThePointerIsTouchZeroBesideTheOthers) {
    TestWorld w;
    w.input().QueuePointer({10, 10}, true);
    w.input().QueueTouch(1, {300, 300}, true);
    w.Step();
    ASSERT_EQ(w.input().touches().size(), 2u);
    EXPECT_EQ(w.input().touches()[0].fingerId, 0);
    EXPECT_TRUE(w.gestures().fingerDown()) << "the pointer's own finger events go on";
}

TEST(Touches, GestureFingersCanLeaveOutThoseStartedOverTheUiAndAskForACount) {
    TestWorld w;
    w.gestures().isOverUi = [](Vector2 p) { return p.x < 50; };
    w.input().QueueTouch(1, {10, 10}, true);
    w.input().QueueTouch(2, {100, 10}, true);
    w.input().QueueTouch(3, {200, 10}, true);
    w.Step();
    std::vector<const Finger*> fingers;
    w.gestures().GetFingers(true, 0, fingers);
    EXPECT_EQ(fingers.size(), 2u);
    w.gestures().GetFingers(false, 2, fingers);
    EXPECT_TRUE(fingers.empty()) << "three fingers are not the two asked for";
    w.gestures().GetFingers(true, 2, fingers);
    ASSERT_EQ(fingers.size(), 2u);
    w.input().QueueTouch(2, {90, 10}, true);
    w.input().QueueTouch(3, {210, 10}, true);
    w.Step();
    w.gestures().GetFingers(true, 2, fingers);
    EXPECT_FLOAT_EQ(Gestures::PinchScale(fingers), 120.f / 100.f);
    EXPECT_FLOAT_EQ(Gestures::PinchRatio(fingers), 100.f / 120.f);
}

} // namespace
