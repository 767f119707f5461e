#pragma once
// The application with its window: the same world, scenes and scripted sessions as the headless
// runner, drawn in an SDL2 window, with input, sound, frame pacing and screenshots.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/runner/HeadlessApp.h"
#include "platform/tracking/camera/CameraImage.h"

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
    // The camera kit's latest frame for the card-mode background (none: cameras clear to colour).
    std::function<std::shared_ptr<const tracking::camera::CameraImage>()> cameraFrames;
};

// Exit code 3 when no window can be opened (the message points to --headless).
constexpr int kNoDisplayExitCode = 3;

// Runs the world the program made (with its services installed) in a window.
int RunDesktop(sl::World& world, const DesktopOptions& options, std::ostream& out, std::ostream& err);

// Window keys and options, for --help.
const char* DesktopHelp();

} // namespace starlume
