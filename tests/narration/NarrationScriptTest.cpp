// A body's narration played in a scripted session of the desktop binary, headless: the Io card
// found, its narration button tapped, the bar read back through its inspectable state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kNarration = R"([
 {"load": "Main Menu"},
 {"load": "Combined AR Scene", "additive": true},
 {"seconds": 1.2},
 {"card": "Io", "position": [0, 0, 10]},
 {"seconds": 1.0},
 {"tap": "Main Menu/Cards/Io/Canvas/NarrationButton"},
 {"seconds": 2.0},
 {"expect": "//NarrationBar", "field": "TrackerAudioPlayer.audioSource", "prop": "audioPlaying", "equals": true},
 {"expect": "Combined AR Scene/NarrationUI/NarrationBar/Title", "prop": "text", "equals": "Io"},
 {"expect": "Combined AR Scene/NarrationUI/NarrationBar/Length", "prop": "text", "matches": "^[0-9]+ sec$"},
 {"tap": "Combined AR Scene/NarrationUI/NarrationBar/Close"},
 {"seconds": 0.5},
 {"expect": "//NarrationBar", "field": "TrackerAudioPlayer.audioSource", "prop": "audioPlaying", "equals": false},
 {"expect": "//NarrationBar", "prop": "localPosition", "equals": [0, -630, 0]}
])";

int RunScript(const std::string& script, std::string& output) {
    fs::path dir = fs::temp_directory_path() / ("starlume_narration_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << script;
    std::string cmd = std::string(STARLUME_BINARY) + " --headless --data '" + (dir / "data").string() + "' --script '" +
                      (dir / "script.json").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    output = out.str();
    fs::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(NarrationScript, TappedNarrationPlaysOnTheBarAndCloseHidesIt) {
    std::string output;
    EXPECT_EQ(RunScript(kNarration, output), 0) << output;
}
