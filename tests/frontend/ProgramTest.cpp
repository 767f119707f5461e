#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/frontend/ImageFiles.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("starlume_program_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs starlume with its own data folder (bounded by timeout); `env` goes before the command.
    Outcome Starlume(const std::string& env, const std::string& args) {
        std::string cmd = env + " timeout 120 '" STARLUME_BINARY "' --data '" + (dir_ / "data").string() + "' " + args +
                          " > '" + (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
        Outcome r;
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(dir_ / "out");
        r.err = Read(dir_ / "err");
        return r;
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream f(p);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir_;
};

// Bright pixels of the title, in the upper middle of the picture.
int TitleInk(const starlume::frontend::Pixels& p) {
    int n = 0;
    for (int y = p.height / 5; y < p.height * 3 / 5; ++y)
        for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 200 && p.At(x, y).g > 200;
    return n;
}

} // namespace

TEST_F(ProgramTest, ScreenshotOptionSavesTheWindowAndExits) {
    auto shot = dir_ / "title.png";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen",
                         "--width 640 --height 360 --screenshot '" + shot.string() + "' --after 1.5");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string error;
    auto p = starlume::frontend::LoadImageFile(shot, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 640);
    EXPECT_EQ(p->height, 360);
    EXPECT_GT(TitleInk(*p), 200) << "the title scene's text is drawn";
}

TEST_F(ProgramTest, ScreenshotScriptStepSavesTheWindow) {
    auto shot = dir_ / "step.png";
    // The title scene fades in from black over its first second.
    std::ofstream(dir_ / "script.json") << R"([{"seconds": 1.5}, {"screenshot": ")" << shot.string() << R"("}])";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen", "--script '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"saved\":true"), std::string::npos) << r.out;
    std::string error;
    auto p = starlume::frontend::LoadImageFile(shot, error);
    ASSERT_TRUE(p) << error;
    EXPECT_GT(TitleInk(*p), 100);
}

TEST_F(ProgramTest, WithoutADisplayItSaysToUseHeadless) {
    for (const char* env :
         {"SDL_VIDEODRIVER=no-such-display", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"}) {
        SCOPED_TRACE(env);
        Outcome r = Starlume(env, "--seconds 1");
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    }
    Outcome headless = Starlume("SDL_VIDEODRIVER=no-such-display", "--headless --seconds 0.1");
    EXPECT_EQ(headless.code, 0) << headless.err;
}

TEST_F(ProgramTest, HelpListsTheWindowOptionsAndCardKeys) {
    Outcome r = Starlume("", "--help");
    EXPECT_EQ(r.code, 0);
    for (const char* expected : {"--width", "--height", "--fullscreen", "--screenshot", "--after", "--headless", "F1"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
}

namespace {

// The start-up road as a learner takes it: the title's button, then the menu and the card scene.
const char* kStartUp = R"({"seconds": 2}, {"tap": "Title/Canvas/MainButton"},
    {"wait_until": "scene:Combined AR Scene", "equals": true, "timeout": 10}, {"seconds": 2})";

int Blueish(const starlume::frontend::Pixels& p, int cx, int cy, int half) {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            auto c = p.At(x, y);
            n += c.b > 60 && c.b > c.r + 15;
        }
    return n;
}

} // namespace

TEST_F(ProgramTest, TheEarthCardFoundShowsThePlanet) {
    auto before = dir_ / "before.png", after = dir_ / "after.png";
    std::ofstream(dir_ / "script.json") << "[" << kStartUp << R"(, {"screenshot": ")" << before.string() << R"("},
        {"card": "Earth", "status": "TRACKED", "position": [0, 0, 30], "rotation": [-90, 0, 0]}, {"seconds": 3},
        {"expect": "Main Menu/Cards/Earth", "field": "PlanetMarkerScript.isCardActive", "equals": true},
        {"screenshot": ")" << after.string()
                                        << R"("}])";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "--script '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::string error;
    auto empty = starlume::frontend::LoadImageFile(before, error);
    auto found = starlume::frontend::LoadImageFile(after, error);
    ASSERT_TRUE(empty && found) << error;
    // The card stands in front of the AR camera, so the planet is drawn at the screen's centre,
    // where the empty scene showed only the dark background.
    const int cx = found->width / 2, cy = found->height / 2;
    EXPECT_EQ(Blueish(*empty, cx, cy, 6), 0);
    int drawn = 0;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x) {
            auto p = empty->At(x, y), q = found->At(x, y);
            drawn += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40;
        }
    EXPECT_GT(drawn, 40);
}

// The flag reads the other way round: true while the side panel is closed.
TEST_F(ProgramTest, AClickOnTheBurgerButtonOpensTheSidePanel) {
    auto closed = dir_ / "closed.png", open = dir_ / "open.png";
    std::ofstream(dir_ / "script.json") << "[" << kStartUp << R"(, {"screenshot": ")" << closed.string() << R"("},
        {"expect": "Main Menu/ShellCanvas", "field": "MainMenu.isSidePanelOpen", "equals": true},
        {"tap": "Main Menu/ShellCanvas/Burger button"}, {"seconds": 1},
        {"expect": "Main Menu/ShellCanvas", "field": "MainMenu.isSidePanelOpen", "equals": false},
        {"screenshot": ")" << open.string()
                                        << R"("}])";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "--script '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::string error;
    auto a = starlume::frontend::LoadImageFile(closed, error);
    auto b = starlume::frontend::LoadImageFile(open, error);
    ASSERT_TRUE(a && b) << error;
    // The panel slides in over the right side of the window.
    int changed = 0;
    for (int y = b->height / 2; y < b->height * 3 / 4; y += 4)
        for (int x = b->width * 3 / 4; x < b->width - 8; x += 4) {
            auto p = a->At(x, y), q = b->At(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    EXPECT_GT(changed, 100);
}
