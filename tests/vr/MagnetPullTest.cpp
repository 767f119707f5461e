// The magnet switch detector on traces of magnetometer readings: what a pull is and what is not.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/Device.h"
#include "engine/testing/TestWorld.h"
#include "vr/MagnetPullDetector.h"
#include "vr/MagnetSensor.h"

namespace starlume {
namespace {

const sl::Vector3 kEarthField{22, -8, 40};

// A trace: the reading at each frame; the frames at which the detector must fire.
struct Trace {
    std::string name;
    int frames;
    std::function<sl::Vector3(int)> reading;
    std::vector<int> pulls;
};

sl::Vector3 Up(float microtesla) { return kEarthField + sl::Vector3{0, 0, microtesla}; }

void PrintTo(const Trace& t, std::ostream* os) { *os << t.name; }

class MagnetTraces : public ::testing::TestWithParam<Trace> {};

TEST_P(MagnetTraces, PullsAreRecognisedExactlyWhereTheyHappen) {
    const Trace& t = GetParam();
    MagnetPullDetector detector;
    std::vector<int> fired;
    for (int f = 0; f < t.frames; ++f)
        if (detector.Add(t.reading(f))) fired.push_back(f);
    EXPECT_EQ(fired, t.pulls);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, MagnetTraces,
    ::testing::Values(Trace{"SteadyField", 200, [](int) { return kEarthField; }, {}},
                      Trace{"NoSensorDeliversOnlyZeros", 200, [](int) { return sl::Vector3{}; }, {}},
                      // The field rises for five frames and comes back: a change of 40 is a hand moving, 60 the
                      // magnet; the window is full by frame 39, so a pull at 60 counts once.
                      Trace{"PullOf40", 120, [](int f) { return f >= 60 && f < 65 ? Up(40) : kEarthField; }, {}},
                      Trace{"PullOf60", 120, [](int f) { return f >= 60 && f < 65 ? Up(60) : kEarthField; }, {60}},
                      // A second pull is seen once 40 new readings filled the emptied window.
                      Trace{"TwoPullsFarApart",
                            200,
                            [](int f) { return (f >= 60 && f < 63) || (f >= 150 && f < 153) ? Up(60) : kEarthField; },
                            {60, 150}},
                      // A pull while the window refills after the first is seen once the window is full again.
                      Trace{"PullDuringTheRefill",
                            120,
                            [](int f) { return (f >= 60 && f < 63) || (f >= 80 && f < 83) ? Up(60) : kEarthField; },
                            {60, 100}},
                      // A magnet left in place: a lasting step of 200 never reads as a pull.
                      Trace{"LastingStep", 200, [](int f) { return f >= 60 ? Up(200) : kEarthField; }, {}},
                      // Zero readings in the middle are skipped, not counted as samples.
                      Trace{"ZerosBetweenReadings",
                            240,
                            [](int f) {
                                if (f % 2) return sl::Vector3{};
                                return f >= 120 && f < 126 ? Up(60) : kEarthField;
                            },
                            {120}}),
    [](const ::testing::TestParamInfo<Trace>& info) { return info.param.name; });

TEST(MagnetSensor, RaisesTheTriggerFromTheDevicesMagnetometerAndSwitchesItOnWhileEnabled) {
    sl::TestWorld world;
    sl::GameObject* go = sl::GameObject::Create("Sensor");
    auto* sensor = go->AddComponent<MagnetSensor>();
    int clicks = 0;
    sl::Connection c = MagnetSensor::OnCardboardTrigger().Connect([&] { ++clicks; });
    sl::Magnetometer& magnet = sl::Device::Shared().magnetometer;
    EXPECT_TRUE(magnet.switchedOn);
    magnet.Feed({kEarthField.x, kEarthField.y, kEarthField.z, 0});
    world.Step(45); // the last reading is read again each frame, as a phone's sensor reports
    EXPECT_EQ(sensor->samplesHeld(), MagnetPullDetector::WINDOW_SIZE);
    magnet.Feed({kEarthField.x, kEarthField.y, kEarthField.z + 60, 0});
    world.Step(3);
    magnet.Feed({kEarthField.x, kEarthField.y, kEarthField.z, 0});
    world.Step(3);
    EXPECT_EQ(clicks, 1);
    go->SetActive(false);
    EXPECT_FALSE(magnet.switchedOn);
}

} // namespace
} // namespace starlume
