#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Settings.h"

namespace {

TEST(SettingsTest, ValuesSurviveARestartWithTheirTypes) {
    TestFolder folder;
    {
        sl::Settings settings(folder.path());
        settings.SetInt("volume", 7);
        settings.SetInt("lowest", -2147483647 - 1);
        settings.SetFloat("speed", 2.0f);
        settings.SetFloat("zoom", 0.1f);
        settings.SetString("player", "Ada \"the\" astronomer");
        settings.SetBool("narration", true);
        settings.SetString("gone", "x");
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(settings.isDirty());
    }
    sl::Settings reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("volume"), 7);
    EXPECT_EQ(reopened.GetInt("lowest"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("speed"), 2.0f);
    EXPECT_EQ(reopened.GetFloat("zoom"), 0.1f);
    EXPECT_EQ(reopened.GetString("player"), "Ada \"the\" astronomer");
    EXPECT_TRUE(reopened.GetBool("narration"));
    EXPECT_FALSE(reopened.HasKey("gone"));
    // A float that happens to be whole is still a float after the round trip.
    EXPECT_EQ(reopened.GetInt("speed", -1), -1);
}

TEST(SettingsTest, PendingChangesAreSavedWhenTheStoreCloses) {
    TestFolder folder;
    {
        sl::Settings settings(folder.path());
        settings.SetInt("level", 3);
        EXPECT_TRUE(settings.isDirty());
    }
    EXPECT_EQ(sl::Settings(folder.path()).GetInt("level"), 3);
}

TEST(SettingsTest, WrongTypedOrMissingReadsReturnTheDefault) {
    TestFolder folder;
    WriteTextFile(folder / "settings.json",
                  R"({"int": 5, "float": 1.5, "string": "5", "bool": true, "big": 5000000000, "list": [1]})");
    sl::Settings settings(folder.path());
    for (const char* key : {"float", "string", "bool", "big", "list", "missing"})
        EXPECT_EQ(settings.GetInt(key, -1), -1) << key;
    for (const char* key : {"int", "string", "bool", "list", "missing"})
        EXPECT_EQ(settings.GetFloat(key, -1.0f), -1.0f) << key;
    for (const char* key : {"int", "float", "bool", "list", "missing"})
        EXPECT_EQ(settings.GetString(key, "default"), "default") << key;
    for (const char* key : {"int", "float", "string", "list", "missing"})
        EXPECT_TRUE(settings.GetBool(key, true)) << key;
    EXPECT_EQ(settings.GetInt("int"), 5);
}

TEST(SettingsTest, DamagedFileIsSetAsideAndDefaultsAreUsed) {
    for (const std::string damaged : {"{\"volume\": 3", "[1, 2]", "", "\"text\"", "{\"a\": \"\xff\"}"}) {
        SCOPED_TRACE(damaged);
        TestFolder folder;
        WriteTextFile(folder / "settings.json", damaged);
        sl::log::ScopedCapture capture;
        {
            sl::Settings settings(folder.path());
            EXPECT_EQ(settings.GetInt("volume", 9), 9);
            EXPECT_TRUE(capture.Contains(sl::LogLevel::Warning, "settings.json.corrupt"));
            settings.SetInt("volume", 4);
            ASSERT_TRUE(settings.Save());
        }
        EXPECT_EQ(ReadTextFile(folder / "settings.json.corrupt"), damaged);
        EXPECT_EQ(sl::Settings(folder.path()).GetInt("volume"), 4);
    }
}

TEST(SettingsTest, SaveLeavesOnlyTheCompleteFile) {
    TestFolder folder;
    sl::Settings settings(folder.path());
    settings.SetString("name", std::string(100000, 'x'));
    settings.SetString("broken", "\xff\xfe"); // not UTF-8: written with replacement characters
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.json"});
    const auto parsed = nlohmann::json::parse(ReadTextFile(folder / "settings.json"));
    EXPECT_EQ(parsed["name"].get<std::string>().size(), 100000u);
}

TEST(SettingsTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TestFolder folder;
    sl::Settings settings(folder.path());
    // Something the new file cannot be renamed over.
    std::filesystem::create_directories(folder / "settings.json/occupied");
    settings.SetInt("volume", 2);
    sl::log::ScopedCapture capture;
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(settings.isDirty());
    EXPECT_TRUE(capture.Contains(sl::LogLevel::Error, "Settings not saved"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.json/occupied"));
    std::filesystem::remove_all(folder / "settings.json"); // lets the closing save succeed
}

TEST(SettingsTest, KeepsValuesOfOtherKindsAndRefusesNonFiniteFloats) {
    TestFolder folder;
    WriteTextFile(folder / "settings.json", R"({"history": [1, 2, 3], "window": {"w": 800}})");
    {
        sl::Settings settings(folder.path());
        settings.SetFloat("zoom", 1.5f);
        settings.SetFloat("zoom", std::numeric_limits<float>::quiet_NaN());
        settings.SetFloat("zoom", std::numeric_limits<float>::infinity());
    }
    const auto saved = nlohmann::json::parse(ReadTextFile(folder / "settings.json"));
    EXPECT_EQ(saved["history"], nlohmann::json::parse("[1, 2, 3]"));
    EXPECT_EQ(saved["window"]["w"], 800);
    EXPECT_EQ(saved["zoom"], 1.5);
}

} // namespace
