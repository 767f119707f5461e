#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/Device.h"

namespace {

using Kind = sl::VibrationRecord::Kind;

class DeviceTest : public ::testing::Test {
protected:
    sl::Device device; // each case starts from the defaults
};

TEST_F(DeviceTest, VibrationRequestsAreLoggedAndBadPatternsRefused) {
    EXPECT_TRUE(device.vibration.Vibrate(200));
    EXPECT_TRUE(device.vibration.Vibrate({0, 100, 50, 100}, 2));
    EXPECT_FALSE(device.vibration.Vibrate(-5));
    EXPECT_FALSE(device.vibration.Vibrate({}, -1));
    EXPECT_FALSE(device.vibration.Vibrate({0, 100}, 2));
    EXPECT_FALSE(device.vibration.Vibrate({0, 100}, -2));
    EXPECT_FALSE(device.vibration.Vibrate({0, -100}, -1));
    device.vibration.Cancel();
    EXPECT_EQ(device.vibration.log(), (std::vector<sl::VibrationRecord>{
                                          {Kind::Vibrate, {0, 200}, -1},
                                          {Kind::Vibrate, {0, 100, 50, 100}, 2},
                                          {Kind::Cancel, {}, -1},
                                      }));
}

TEST_F(DeviceTest, MagnetometerReaderTakesTheLatestReading) {
    auto& magnet = device.magnetometer;
    EXPECT_EQ(magnet.Latest(), std::nullopt);
    magnet.Feed({1, 2, 3, 0.5});
    magnet.Feed({4, 5, 6, 1.0});
    EXPECT_EQ(magnet.queued(), 2u);
    EXPECT_EQ(magnet.Latest(), (sl::MagnetReading{4, 5, 6, 1.0}));
    EXPECT_EQ(magnet.queued(), 0u);
    EXPECT_EQ(magnet.Latest(), (sl::MagnetReading{4, 5, 6, 1.0}));
}

TEST_F(DeviceTest, MagnetScriptStepsFeedOnlyWellFormedReadings) {
    const struct {
        const char* step;
        sl::ScriptStepOutcome outcome;
    } cases[] = {
        {R"({"magnet": [10, -20.5, 30]})", sl::ScriptStepOutcome::Applied},
        {R"({"touch": [1, 2]})", sl::ScriptStepOutcome::NotThisStep},
        {R"([1, 2, 3])", sl::ScriptStepOutcome::NotThisStep},
        {R"({"magnet": [1, 2]})", sl::ScriptStepOutcome::Invalid},
        {R"({"magnet": [1, 2, "3"]})", sl::ScriptStepOutcome::Invalid},
        {R"({"magnet": {"x": 1}})", sl::ScriptStepOutcome::Invalid},
        {R"({"magnet": [1, 2, null]})", sl::ScriptStepOutcome::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto step = nlohmann::json::parse(c.step, nullptr, false);
        EXPECT_EQ(sl::ApplyMagnetStep(step, device.magnetometer, 2.0), c.outcome);
    }
    EXPECT_EQ(device.magnetometer.queued(), 1u);
    EXPECT_EQ(device.magnetometer.Latest(), (sl::MagnetReading{10, -20.5f, 30, 2.0}));
}

TEST_F(DeviceTest, AttitudeStepsSetTheHeadAndPitchStopsShortOfStraightUpOrDown) {
    const struct {
        const char* step;
        sl::ScriptStepOutcome outcome;
        sl::AttitudeReading after; // the attitude once the step ran
    } cases[] = {
        {R"({"attitude": [30, -45, 5]})", sl::ScriptStepOutcome::Applied, {30, -45, 5}},
        {R"({"attitude": [120, 190, -200]})", sl::ScriptStepOutcome::Applied, {89, -170, 160}},
        {R"({"magnet": [1, 2, 3]})", sl::ScriptStepOutcome::NotThisStep, {89, -170, 160}},
        {R"({"attitude": [1, 2]})", sl::ScriptStepOutcome::Invalid, {89, -170, 160}},
        {R"({"attitude": [1, 2, "3"]})", sl::ScriptStepOutcome::Invalid, {89, -170, 160}},
        {R"({"attitude": [1, 2, 1e300]})", sl::ScriptStepOutcome::Invalid, {89, -170, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(sl::ApplyAttitudeStep(nlohmann::json::parse(c.step), device.attitude), c.outcome);
        const sl::AttitudeReading now = device.attitude.current();
        EXPECT_NEAR(now.pitch, c.after.pitch, 1e-4);
        EXPECT_NEAR(now.yaw, c.after.yaw, 1e-4);
        EXPECT_NEAR(now.roll, c.after.roll, 1e-4);
    }
    device.attitude.Turn(-200, 20); // a drag far upwards
    EXPECT_FLOAT_EQ(device.attitude.current().pitch, -89);
    EXPECT_NEAR(device.attitude.current().yaw, -150, 1e-4);
}

TEST_F(DeviceTest, CameraPermissionIsAnsweredOnALaterUpdate) {
    std::vector<bool> answers;
    const auto record = [&](bool granted) { answers.push_back(granted); };

    device.camera.Request(record);
    EXPECT_TRUE(answers.empty()); // never inside the request
    device.Update();
    EXPECT_EQ(answers, std::vector<bool>{true});

    device.camera.SetStatus(sl::PermissionStatus::NotDetermined);
    device.camera.Request(record);
    device.Update();
    EXPECT_TRUE(device.camera.hasPendingRequests()); // the user has not answered yet
    device.camera.SetStatus(sl::PermissionStatus::Denied);
    device.Update();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(device.camera.hasPendingRequests());
}

TEST_F(DeviceTest, ReachabilityDefaultsOverridesAndLoopbackServers) {
    EXPECT_EQ(device.network.current(), sl::NetworkReachability::ReachableViaLocalAreaNetwork);
    device.network.UseSystemCheck("127.0.0.1");
    EXPECT_TRUE(device.network.isReachable()); // the embedded server needs no network
    device.network.SetOverride(sl::NetworkReachability::NotReachable);
    EXPECT_FALSE(device.network.isReachable());
    device.network.SetOverride(std::nullopt);
    EXPECT_TRUE(device.network.isReachable());

    const struct {
        const char* host;
        bool loopback;
    } hosts[] = {{"localhost", true},  {"LOCALHOST", true},    {"127.0.0.1", true},
                 {"127.8.9.10", true}, {"::1", true},          {"[::1]", true},
                 {"128.0.0.1", false}, {"example.org", false}, {"localhost.example.org", false},
                 {"", false}};
    for (const auto& h : hosts) EXPECT_EQ(sl::Reachability::IsLoopbackHost(h.host), h.loopback) << h.host;
}

TEST_F(DeviceTest, QuitRunsTheHandlerOnceWithTheFirstExitCode) {
    std::vector<int> calls;
    device.quit.SetHandler([&](int code) { calls.push_back(code); });
    device.quit.Request(3);
    device.quit.Request(5);
    EXPECT_TRUE(device.quit.isRequested());
    EXPECT_EQ(device.quit.exitCode(), 3);
    EXPECT_EQ(calls, std::vector<int>{3});

    // A handler installed after the request still hears about it.
    sl::QuitSignal later;
    later.Request(1);
    std::vector<int> late;
    later.SetHandler([&](int code) { late.push_back(code); });
    EXPECT_EQ(late, std::vector<int>{1});
}

} // namespace
