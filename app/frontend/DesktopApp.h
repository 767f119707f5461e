#pragma once
// The application with its window: the same world, scenes and scripted sessions as the headless
// runner, drawn in an SDL2 window, with input, sound, frame pacing and screenshots.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/HeadlessApp.h"
#include "platform/tracking/CameraPicture.h"

namespace starlume {

struct DesktopOptions {
    HeadlessOptions run;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The viewer modes draw one view instead of the two eyes side by side.
    bool mono = false;
    // The two eyes are bent against the viewer's lenses.
    bool lensCorrection = false;
    std::string screenshotPath; // save the window after `screenshotAfter` seconds, then exit
    double screenshotAfter = 1;
    int framesPerSecond = 60; // at most; vsync paces the frames where the display offers it
    // Without a camera: a picture, or a folder of pictures played as a video, as the camera
    // picture of the simulated kit, taken with these intrinsics (default: a 60 degree view).
    std::string backdropPath;
    std::optional<tracking::PinholeIntrinsics> backdropIntrinsics;
};

// Exit code 3 when no window can be opened (the message points to --headless).
constexpr int kNoDisplayExitCode = 3;

// Runs the world the program made (with its services installed) in a window.
int RunDesktop(sl::World& world, const DesktopOptions& options, std::ostream& out, std::ostream& err);

// Window keys and options, for --help.
const char* DesktopHelp();

} // namespace starlume
