#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "engine/services/Folders.h"
#include "engine/services/SafePath.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FoldersTest : public ::testing::Test {
protected:
    void TearDown() override {
        sl::Folders::SetAssetsFolder({});
        sl::Folders::SetDataFolder({});
    }
    TestFolder folder;
};

TEST(SafePathTest, AcceptsOnlyNamesThatStayInside) {
    const struct {
        std::string name;
        bool contained;
    } cases[] = {
        {"cards/moon.json", true},
        {"moon.json", true},
        {"./cards/moon.json", true},
        {"cards/..moon/a..b", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret", false},
        {"cards/../../secret", false},
        {"cards/..", false},
        {std::string("moon\0/../../x", 13), false},
    };
    for (const auto& c : cases) EXPECT_EQ(sl::IsContainedRelativePath(c.name), c.contained) << c.name;
}

TEST_F(FoldersTest, ResolvesAssetsInsideTheFolderOnly) {
    sl::Folders::SetAssetsFolder(folder.path());
    EXPECT_EQ(sl::Folders::ResolveAsset("cards/moon.json"), folder / "cards/moon.json");
    EXPECT_EQ(sl::Folders::ResolveAsset("../moon.json"), std::nullopt);
    EXPECT_EQ(sl::Folders::ResolveAsset("/etc/passwd"), std::nullopt);
    EXPECT_EQ(sl::Folders::ResolveData("../settings.json"), std::nullopt);
}

TEST_F(FoldersTest, AssetsFolderPrefersSetterThenEnvironmentThenBuildDefault) {
    {
        ScopedEnv env("STARLUME_ASSETS", (folder / "from-env").string());
        EXPECT_EQ(sl::Folders::AssetsFolder(), folder / "from-env");
        sl::Folders::SetAssetsFolder(folder / "from-command-line");
        EXPECT_EQ(sl::Folders::AssetsFolder(), folder / "from-command-line");
        sl::Folders::SetAssetsFolder({});
        EXPECT_EQ(sl::Folders::AssetsFolder(), folder / "from-env");
    }
    ScopedEnv env("STARLUME_ASSETS", std::nullopt);
    EXPECT_EQ(sl::Folders::AssetsFolder(), std::filesystem::path(STARLUME_DEFAULT_ASSETS));
}

TEST_F(FoldersTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
    ScopedEnv home("HOME", (folder / "home").string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").string());
        EXPECT_EQ(sl::Folders::DataFolder(), folder / "xdg/starlume");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg/starlume"));
    }
    // A relative XDG_DATA_HOME is invalid and ignored.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(sl::Folders::DataFolder(), folder / "home/.local/share/starlume");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "home/.local/share/starlume"));

    sl::Folders::SetDataFolder(folder / "chosen/data");
    EXPECT_EQ(sl::Folders::DataFolder(), folder / "chosen/data");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "chosen/data"));
}

} // namespace
