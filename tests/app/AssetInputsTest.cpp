// The application pointed at packaged assets that are not ordinary files: it says so and goes
// on, rather than reading a device until memory runs out or waiting forever on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(AssetInputs, ACountryListThatIsADeviceOrAPipeLeavesTheListEmpty) {
    const char* packaged = std::getenv("STARLUME_ASSETS");
    ASSERT_NE(packaged, nullptr);
    const fs::path dir = fs::temp_directory_path() / ("starlume-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << R"([{"load": "Main Menu"}, {"frames": 30}])";
    for (const char* kind : {"device", "pipe"}) {
        const fs::path assets = dir / kind;
        fs::copy(packaged, assets, fs::copy_options::recursive);
        fs::remove(assets / "Countries.json");
        if (std::string(kind) == "device") fs::create_symlink("/dev/zero", assets / "Countries.json");
        else ASSERT_EQ(::mkfifo((assets / "Countries.json").c_str(), 0600), 0);
        const fs::path out = dir / (std::string(kind) + ".txt");
        // Bounded by `timeout`: a hang would show as its exit status 124.
        std::string command = "timeout 120 " + std::string(STARLUME_BINARY) + " --headless --assets '" +
                              assets.string() + "' --data '" + (dir / "data").string() + "' --script '" +
                              (dir / "script.json").string() + "' > '" + out.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::stringstream log;
        log << std::ifstream(out).rdbuf();
        ASSERT_TRUE(WIFEXITED(status)) << kind << ": " << log.str();
        EXPECT_EQ(WEXITSTATUS(status), 0) << kind << ": " << log.str();
        EXPECT_NE(log.str().find("Countries.json"), std::string::npos) << kind << ": " << log.str();
    }
    fs::remove_all(dir);
}

} // namespace
