#include <gtest/gtest.h>

#include <cmath>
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

namespace {

// The menu and the card scene, reached through the script (the start prompt of the card scene).
const char* kCardScene = R"({"load": "Main Menu"},
    {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20}, {"seconds": 1})";

// A plain picture of `colour`, as the simulated kit's camera picture.
std::filesystem::path WriteBackdrop(const std::filesystem::path& dir, int width, int height,
                                    starlume::frontend::Rgba colour) {
    starlume::frontend::Pixels p;
    p.width = width, p.height = height;
    for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {colour.r, colour.g, colour.b, 255});
    const auto file = dir / "backdrop.png";
    std::string error;
    EXPECT_TRUE(starlume::frontend::WritePng(file, p, error)) << error;
    return file;
}

bool Near(starlume::frontend::Rgba a, starlume::frontend::Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace

// The Earth card held face-on 30 cm in front of a camera of known intrinsics: the camera picture
// fills the window, and the Earth stands on the card's middle, about as wide as the card's body
// picture (most of the card's 63 mm), exactly where the camera saw the card.
TEST_F(ProgramTest, OnTheCameraPictureTheEarthStandsOnItsCardAtCardSize) {
    const starlume::frontend::Rgba desk{40, 150, 90};
    const auto backdrop = WriteBackdrop(dir_, 1280, 720, desk);
    const auto shot = dir_ / "earth.png";
    std::ofstream(dir_ / "script.json") << "[" << kCardScene << R"(,
        {"card": "Earth", "status": "TRACKED", "position": [0, 0, 30], "rotation": [-90, 0, 0]}, {"seconds": 3},
        {"screenshot": ")" << shot.string()
                                        << R"("}])";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "--width 1280 --height 720 --backdrop '" + backdrop.string() +
                             "' --intrinsics 1000,1000,700,360 --script '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::string error;
    auto p = starlume::frontend::LoadImageFile(shot, error);
    ASSERT_TRUE(p) << error;
    // Away from the interface the picture shows, the space backdrop left out.
    EXPECT_TRUE(Near(p->At(400, 560), desk, 10)) << int(p->At(400, 560).r) << "," << int(p->At(400, 560).g);
    // The card's centre is on the principal point (700, 360); the body is there and spans it.
    auto body = [&](int x, int y) { return !Near(p->At(x, y), desk, 45); };
    ASSERT_TRUE(body(700, 360)) << "the Earth at the card's centre";
    int left = 700, right = 700;
    while (left > 0 && body(left - 1, 360)) --left;
    while (right < p->width - 1 && body(right + 1, 360)) ++right;
    const double cardWidth = 1000 * 63.0 / 300; // fx * card width / distance, in pixels
    const int width = right - left + 1;
    EXPECT_GT(width, 0.6 * cardWidth) << width;
    EXPECT_LT(width, 0.95 * cardWidth) << width;
    EXPECT_NEAR((left + right) / 2.0, 700, 0.05 * cardWidth) << "centred on the card";
}

// Orbit mode with the Sun and two planets placed: nothing washes the window out, the Sun glows,
// and the two placed planets' rings are drawn about the Sun card.
TEST_F(ProgramTest, OrbitModeDrawsTheSunAndThePlacedPlanetsOnTheirRings) {
    const auto shot = dir_ / "orbit.png";
    std::ofstream(dir_ / "script.json") << "[" << kCardScene << R"(,
        {"tap": "Combined AR Scene/ARUI/OrbitToggleButton"}, {"seconds": 0.5},
        {"card": "Sun", "status": "TRACKED", "position": [0, 0, 30], "rotation": [-90, 0, 0]}, {"seconds": 1},
        {"card": "Mercury", "status": "TRACKED", "position": [10, 0, 30], "rotation": [-90, 0, 0]}, {"seconds": 1},
        {"card": "Mercury", "status": "NO_POSE"},
        {"card": "Venus", "status": "TRACKED", "position": [-10, 0, 30], "rotation": [-90, 0, 0]}, {"seconds": 1},
        {"expect": "type:PlanetsARManager", "field": "PlanetsARManager.planetOrbitsIndex", "equals": 2},
        {"expect": "Main Menu/Cards/Sun/Pivot/OrbitRings/Venus", "prop": "active", "equals": true},
        {"screenshot": ")" << shot.string()
                                        << R"("}])";
    Outcome r = Starlume("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "--width 960 --height 540 --script '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::string error;
    auto p = starlume::frontend::LoadImageFile(shot, error);
    ASSERT_TRUE(p) << error;
    int white = 0;
    for (int y = p->height / 2; y < p->height; y += 2)
        for (int x = 0; x < p->width; x += 2) {
            auto c = p->At(x, y);
            white += c.r > 235 && c.g > 235 && c.b > 235;
        }
    EXPECT_LT(white, p->width * p->height / 4 / 200) << "no white area below the Sun";
    // The Sun's disc and glow are bright and warm at the window's centre.
    auto sun = p->At(p->width / 2, p->height / 2);
    EXPECT_GT(sun.r, 180);
    EXPECT_GT(sun.r, sun.b);
    // Each placed planet's ring: a faint bluish line about the Sun at its radius (Mercury's, the
    // first, is 3 units about a Sun pivot of 0.18 on a card of scale 4.5 at 30 units, through the
    // window's vertical view of 60 degrees). Most points of the circle differ from the space
    // behind them.
    const double focal = p->height / 2 / std::tan(30 * 3.14159265 / 180);
    for (double ringUnits : {3.0, 5.5}) {
        const double radius = focal * ringUnits * 0.18 * 4.5 / 30;
        int lit = 0, probes = 0;
        for (int k = 0; k < 72; ++k) {
            const double a = k * 2 * 3.14159265 / 72;
            const int x = static_cast<int>(std::lround(p->width / 2 + radius * std::cos(a)));
            const int y = static_cast<int>(std::lround(p->height / 2 + radius * std::sin(a)));
            ++probes;
            auto c = p->At(x, y);
            bool near = false;
            for (int d = -2; d <= 2 && !near; ++d) {
                auto e = p->At(x + d, y), f = p->At(x, y + d);
                near = e.b > 90 || f.b > 90 || e.r > 120 || f.r > 120;
            }
            lit += near || c.b > 90;
        }
        EXPECT_GT(lit, probes / 2) << "ring of radius " << ringUnits;
    }
}
