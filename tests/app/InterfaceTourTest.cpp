// The interface as a user meets it, through the real executable: the tour of every screen
// (scripts/tour.json signed out, scripts/tour-inbox.json signed in with three notifications) with
// the layout and wiring audits at 800x600, 1280x720, 1920x1080 and in a portrait window; a lost card's panel that no
// longer takes the taps meant for the next card's; the sound section's sliders, whose volumes
// outlive the run; and a --video file that is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Interface : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("starlume_interface_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    struct Run {
        int code = -1;
        std::string out;
    };
    // A headless session over this test's data folder (kept between sessions of one test).
    Run Session(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir_ / "script.json") << script;
        const std::string cmd = std::string(STARLUME_BINARY) + " --headless --data '" + (dir_ / "data").string() +
                                "' --script '" + (dir_ / "script.json").string() + "' " + extra + " > '" +
                                (dir_ / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream out;
        out << std::ifstream(dir_ / "out.txt").rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
    }
    static std::string Read(const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    }
    // The audit lines of a session that found problems, for the failure message.
    static std::string Problems(const std::string& out) {
        std::string found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"ok\":false") != std::string::npos || line.find("script error") != std::string::npos)
                found += line.substr(0, 1500) + "\n";
        return found;
    }
    static int Count(const std::string& out, const std::string& what) {
        int n = 0;
        for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
    fs::path dir_;
};

TEST_F(Interface, EveryScreenOfTheTourFitsAndReadsAtThreeSizes) {
    const Run signedOut = Session(Read(fs::path(STARLUME_SOURCE_DIR) / "scripts/tour.json"));
    ASSERT_EQ(signedOut.code, 0) << Problems(signedOut.out);
    EXPECT_EQ(Count(signedOut.out, "\"audit\":\"wiring\",\"ok\":true"), 1);
    EXPECT_GE(Count(signedOut.out, "\"audit\":\"layout\",\"ok\":true"), 4 * 25) << "every stop at every size";

    // The tour ends signed in; the inbox gets three notifications from the server's admin command.
    for (const char* title : {"Welcome to Starlume", "Mars is bright tonight", "New content pack"}) {
        const std::string cmd = std::string(STARLUME_SERVER_BINARY) + " admin --data '" +
                                (dir_ / "data" / "server").string() + "' notify --user ann@example.com --title '" +
                                title + "' --message 'Look east after sunset.' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << title;
    }
    const Run signedIn = Session(Read(fs::path(STARLUME_SOURCE_DIR) / "scripts/tour-inbox.json"));
    ASSERT_EQ(signedIn.code, 0) << Problems(signedIn.out);
    EXPECT_EQ(Count(signedIn.out, "\"audit\":\"layout\",\"ok\":true"), 2 * 4);
}

TEST_F(Interface, AFactPageBelongsToTheCardTappedNotToOneLostBefore) {
    // Halley found and lost, Voyager 1 found where it stood: Voyager 1's Facts open its own page.
    const Run run = Session(R"([
      {"load": "Main Menu"},
      {"wait_until": "scene:Combined AR Scene", "equals": true},
      {"card": "Halley", "status": "TRACKED", "position": [-1, 0, 6], "rotation": [-90, 0, 0]}, {"seconds": 1},
      {"card": "Halley", "status": "NO_POSE"}, {"seconds": 0.5},
      {"expect": "Main Menu/Cards/Halley/PanelAnchor/Canvas", "prop": "active", "equals": false},
      {"card": "Voyager 1", "status": "TRACKED", "position": [-1, 0, 6], "rotation": [-90, 0, 0]}, {"seconds": 1},
      {"tap": "Main Menu/Cards/Voyager 1/PanelAnchor/Canvas/Buttons/InfoButton"},
      {"expect": "Combined AR Scene/InfoOverlay/Satellites/Voyager 1", "prop": "active", "equals": true},
      {"expect": "Combined AR Scene/InfoOverlay/Satellites/Voyager 1/NameText", "prop": "text", "equals": "Voyager 1"},
      {"expect": "Combined AR Scene/InfoOverlay/Comets", "prop": "active", "equals": false}
    ])");
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST_F(Interface, TheSoundSectionsSlidersSetAndKeepTheThreeVolumes) {
    const std::string section = "Main Menu/ShellCanvas/SidePanel/VolumeSection/";
    const Run first = Session(R"([
      {"load": "Main Menu"}, {"seconds": 1},
      {"expect": ")" + section +
                              R"(MusicSlider", "prop": "value", "equals": 0.3},
      {"expect": ")" + section +
                              R"(NarrationSlider", "prop": "value", "equals": 0.6},
      {"expect": ")" + section +
                              R"(AmbientSlider", "prop": "value", "equals": 0.2},
      {"tap": "Main Menu/ShellCanvas/Burger button"}, {"seconds": 1},
      {"tap": "Main Menu/ShellCanvas/SidePanel/SectionButtons/VolumeButton"}, {"seconds": 0.5},
      {"drag": ")" + section + R"(MusicSlider/Handle", "to": ")" +
                              section + R"(MusicSlider/Track", "seconds": 0.2},
      {"set": ")" + section + R"(NarrationSlider", "field": "Slider.value", "value": 0.9},
      {"set": ")" + section + R"(AmbientSlider", "field": "Slider.value", "value": 0.05},
      {"expect": "Main Menu/Audio/VO", "prop": "audioVolume", "equals": 0.9},
      {"expect": "Main Menu/Audio/Ambient", "prop": "audioVolume", "equals": 0.05},
      {"get": ")" + section + R"(MusicSlider", "prop": "value"}
    ])");
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(Count(first.out, "\"value\":0.5"), 1) << "the dragged music slider sits at the track's middle\n"
                                                    << first.out;
    const Run second = Session(R"([
      {"load": "Main Menu"}, {"seconds": 1},
      {"expect": ")" + section +
                               R"(MusicSlider", "prop": "value", "equals": 0.5},
      {"expect": ")" + section +
                               R"(NarrationSlider", "prop": "value", "equals": 0.9},
      {"expect": ")" + section +
                               R"(AmbientSlider", "prop": "value", "equals": 0.05},
      {"expect": "Main Menu/Audio/BGM", "prop": "audioVolume", "equals": 0.5}
    ])");
    EXPECT_EQ(second.code, 0) << second.out;
}

TEST_F(Interface, AMissingVideoFileEndsTheRunWithAnErrorAndAMissingWebcamIsNoted) {
    const Run run = Session(R"([
      {"load": "Main Menu"},
      {"wait_until": "Main Menu/DialogCanvas/AlertBox", "prop": "active", "equals": true},
      {"expect": "Main Menu/DialogCanvas/AlertBox/Window/Message", "prop": "text", "matches": "NO SUCH VIDEO FILE"},
      {"expect": "Main Menu/ShellCanvas/CameraNotice/Text", "prop": "text", "matches": "No such video file"},
      {"expect": "Main Menu/DialogCanvas/AlertBox/Window/ConfirmButton/Text", "prop": "text", "equals": "Quit"},
      {"seconds": 1},
      {"tap": "Main Menu/DialogCanvas/AlertBox/Window/ConfirmButton"},
      {"frames": 5}
    ])",
                            "--video '" + (dir_ / "no-such-clip.mp4").string() + "'");
    EXPECT_EQ(run.code, 4) << run.out;

    // A webcam that is not there is a notice under the top bar; the run goes on.
    const Run noWebcam = Session(R"([
      {"load": "Main Menu"},
      {"wait_until": "Main Menu/ShellCanvas/CameraNotice", "prop": "active", "equals": true},
      {"expect": "Main Menu/ShellCanvas/CameraNotice/Text", "prop": "text", "matches": "^No camera attached"},
      {"expect": "Main Menu/DialogCanvas/AlertBox", "prop": "active", "equals": false}
    ])",
                                 "--camera 63");
    EXPECT_EQ(noWebcam.code, 0) << noWebcam.out;
}

} // namespace
