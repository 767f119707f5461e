// Reading files that must be ordinary files of bounded size, and assets that lead elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Folders.h"
#include "engine/services/RegularFile.h"

namespace {

namespace fs = std::filesystem;

class RegularFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("starlume-regular-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "small.json") << R"({"Chile": ["Santiago"]})";
        std::ofstream(folder / "large.json") << std::string(5000, ' ');
        ::mkfifo((folder / "pipe.json").c_str(), 0600);
        fs::create_symlink("/dev/zero", folder / "zero.json");
    }
    void TearDown() override {
        sl::Folders::SetAssetsFolder({});
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(RegularFiles, OnlyOrdinaryFilesWithinTheBoundAreRead) {
    EXPECT_EQ(sl::ReadRegularFile(folder / "small.json", 4096).text, R"({"Chile": ["Santiago"]})");
    struct Case {
        fs::path path;
        const char* error;
    } cases[] = {
        {folder / "large.json", "is larger than 4 KB"},
        {folder / "pipe.json", "is a pipe"},
        {folder / "zero.json", "is a device"},
        {"/dev/zero", "is a device"},
        {folder, "is a folder"},
        {folder / "missing.json", "No such file"},
    };
    for (const auto& c : cases) {
        auto read = sl::ReadRegularFile(c.path, 4096);
        EXPECT_FALSE(read.ok()) << c.path;
        EXPECT_TRUE(read.text.empty()) << c.path;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST_F(RegularFiles, AnAssetThatIsADeviceOrAPipeIsNotResolved) {
    sl::Folders::SetAssetsFolder(folder);
    EXPECT_EQ(sl::Folders::ResolveAsset("small.json"), folder / "small.json");
    EXPECT_EQ(sl::Folders::ResolveAsset("missing.json"), folder / "missing.json") << "absence is the caller's to tell";
    EXPECT_EQ(sl::Folders::ResolveAsset("pipe.json"), std::nullopt);
    EXPECT_EQ(sl::Folders::ResolveAsset("zero.json"), std::nullopt);
}

} // namespace
