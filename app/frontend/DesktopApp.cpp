#include "app/frontend/DesktopApp.h"

#include <algorithm>
#include <csignal>
#include <ostream>

#include "app/frontend/BackdropPictures.h"
#include "app/frontend/FramePacer.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/SimulatedCardKeys.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/WindowCapture.h"
#include "app/runner/WindowClock.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/testing/Props.h"
#include "engine/world/World.h"
#include "platform/tracking/ArCameraFit.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SharedContent.h"
#include "shell/CameraNotice.h"

namespace starlume {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// The front end as the screenshot step's window.
class FrontEndCapture : public WindowCapture {
public:
    explicit FrontEndCapture(frontend::FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    std::string SaveNextFrame(const std::string& path, ScriptRunner& runner) override {
        frontEnd_.RequestScreenshot(path);
        runner.Frames(1); // the next rendered frame is saved
        if (frontEnd_.screenshotPending()) return "no frame was rendered for the screenshot";
        if (!frontEnd_.lastScreenshotError().empty()) return "screenshot not saved: " + frontEnd_.lastScreenshotError();
        return {};
    }

    bool Resize(int width, int height) override { return frontEnd_.window().Resize(width, height); }

private:
    frontend::FrontEnd& frontEnd_;
};

// The window's pace for the realtime step: the frame cap, as the window's own loop keeps it.
class PacedClock : public WindowClock {
public:
    PacedClock(sl::World& world, int framesPerSecond) : world_(world), cap_(framesPerSecond) {}
    float WaitForNextFrame() override {
        const int fps = world_.time.targetFrameRate > 0 ? std::min(world_.time.targetFrameRate, cap_) : cap_;
        return pacer_.Wait(fps, false);
    }

private:
    sl::World& world_;
    int cap_;
    frontend::FramePacer pacer_;
};

} // namespace

int RunDesktop(sl::World& world, const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    SharedContent();
    RegisterScenes(world.scenes());

    frontend::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    std::unique_ptr<frontend::FrontEnd> frontEnd = frontend::FrontEnd::Open(windowOptions, error);
    if (!frontEnd) {
        err << "starlume: " << error << ".\n"
            << "There is no display to draw on: run with --headless (optionally with --script FILE), or start a\n"
            << "display (for example with xvfb-run -a starlume ...).\n";
        return kNoDisplayExitCode;
    }
    frontEnd->Attach(world);
    if (!options.backdropPath.empty()) {
        frontend::BackdropFrames frames = frontend::LoadBackdrop(options.backdropPath, error);
        auto* kit = dynamic_cast<tracking::SimulatedTrackingKit*>(&tracking::TrackingKit::Instance());
        if (frames.empty() || !kit) {
            err << "starlume: the backdrop was not shown: " << (frames.empty() ? error : "a camera is in use") << "\n";
        } else {
            const tracking::PinholeIntrinsics k = options.backdropIntrinsics.value_or(
                tracking::IntrinsicsFromFieldOfView(frames.front()->width, frames.front()->height, 60.0));
            kit->SetBackdrop(std::move(frames), frontend::kBackdropFramesPerSecond, k);
        }
    }
    world.time.targetFrameRate = options.framesPerSecond;
    frontEnd->SetVsync(true);
    frontEnd->SkipUnchangedFrames(true);
    frontEnd->SetMono(options.mono);
    frontEnd->SetLensCorrection(options.lensCorrection);
    FrontEndCapture capture(*frontEnd);
    world.services().Provide<WindowCapture>(&capture);
    PacedClock clock(world, options.framesPerSecond);
    world.services().Provide<WindowClock>(&clock);
    frontend::SimulatedCardKeys cardKeys;
    cardKeys.Attach(world);

    int code = 0;
    if (!options.run.scriptPath.empty()) {
        ScriptRunner runner(out, err);
        code = runner.RunFile(options.run.scriptPath);
    } else {
        std::string first = world.scenes().NameOfBuildIndex(0);
        if (!world.scenes().LoadScene(first)) {
            err << "starlume: the first scene could not be loaded\n";
            cardKeys.Detach(world);
            world.services().Erase<WindowCapture>();
            world.services().Erase<WindowClock>();
            frontEnd->Detach(world);
            return 2;
        }
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        CameraNotice::SetStandInHint(frontend::SimulatedCardKeys::Hint());
        frontend::FramePacer pacer;
        double elapsed = 0;
        bool screenshotRequested = false;
        while (!g_interrupted && !world.quitRequested) {
            // At most --fps frames a second (or fewer, as the world asks), whether or not the
            // display's refresh also paces the swaps.
            const int cap = world.time.targetFrameRate > 0
                                ? std::min(world.time.targetFrameRate, options.framesPerSecond)
                                : options.framesPerSecond;
            float dt = pacer.Wait(cap, false);
            if (!frontEnd->PumpEvents(world)) break;
            if (!options.screenshotPath.empty() && !screenshotRequested && elapsed >= options.screenshotAfter) {
                frontEnd->RequestScreenshot(options.screenshotPath);
                screenshotRequested = true;
            }
            world.Frame(dt);
            elapsed += dt;
            if (screenshotRequested && !frontEnd->screenshotPending()) {
                if (!frontEnd->lastScreenshotError().empty()) {
                    err << "starlume: the screenshot was not saved: " << frontEnd->lastScreenshotError() << "\n";
                    code = 1;
                }
                break;
            }
            if (options.run.seconds > 0 && elapsed >= options.run.seconds) break;
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    if (options.run.dumpScene) out << sl::DumpScenes().dump(2) << "\n";
    // A run ended by the application itself with an error (a missing --video file) says so.
    if (code == 0 && sl::Device::Shared().quit.isRequested()) code = sl::Device::Shared().quit.exitCode();
    cardKeys.Detach(world);
    world.services().Erase<WindowCapture>();
    world.services().Erase<WindowClock>();
    frontEnd->Detach(world);
    return code;
}

const char* DesktopHelp() { return frontend::SimulatedCardKeys::Help(); }

} // namespace starlume
