// starlume: the desktop application. It opens a window unless --headless is given.
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>

#include <CLI/CLI.hpp>

#include "account/Edition.h"
#include "app/embedded/ServerChoice.h"
#include "app/runner/HeadlessApp.h"
#include "app/runner/ScriptRunner.h"
#include "engine/math/Random.h"
#include "engine/services/Device.h"
#include "engine/services/Folders.h"
#include "engine/world/World.h"
#include "platform/hosted/HostedServices.h"
#include "platform/tracking/CameraCalibration.h"
#include "platform/tracking/CameraModule.h"
#include "platform/tracking/CameraTrackingKit.h"
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "scenes/SharedContent.h"

#ifdef STARLUME_HAS_WINDOW
#include "app/frontend/DesktopApp.h"
#include "app/frontend/FontMetrics.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Starlume: astronomy with printed cards, explorer scenes and quiz games."};
    starlume::HeadlessOptions options;
    bool headless = false;
    app.add_flag("--headless", headless, "Run the world without a window");
    app.add_option("--data", options.dataDir, "Writable data folder (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "Packaged assets folder (default: the installed assets)");
    app.add_option("--script", options.scriptPath, "Run a scripted session (a JSON array of steps) and exit");
    app.add_flag("--dump-scene", options.dumpScene, "Print every loaded scene with its objects, components and fields");
    std::optional<std::uint32_t> seed;
    app.add_option("--seed", seed, "Seed the random source with N (default: from the clock), so a session repeats");
    app.add_option("--seconds", options.seconds,
                   "Without a script: stop after this many seconds (default: run until Ctrl+C)");
    std::string serverUrl;
    app.add_option("--server", serverUrl,
                   "Hosted services URL (default: the edition's databaseUrl setting, else a server run in-process over "
                   "the data folder, started when it is first asked for something)");
    int cameraIndex = -1;
    std::string video;
    int cameraThreads = 1;
    auto* cameraOption =
        app.add_option("--camera", cameraIndex, "Track cards with webcam N (default: the simulated kit)")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--video", video, "Track cards in a video file or a folder of images")->excludes(cameraOption);
    std::string intrinsicsText;
    app.add_option("--intrinsics", intrinsicsText,
                   "The camera's intrinsics fx,fy,cx,cy in pixels (default: the data folder's camera-calibration.json "
                   "from starlume-calibrate, else a 60 degree horizontal field of view)");
    app.add_option("--camera-threads", cameraThreads,
                   "Threads OpenCV may use for the camera's image work (default 1: all of it on the capture thread)")
        ->check(CLI::Range(1, 256));
#ifdef STARLUME_HAS_WINDOW
    starlume::DesktopOptions desktop;
    app.add_option("--width", desktop.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    app.add_option("--height", desktop.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    app.add_flag("--fullscreen", desktop.fullscreen, "Fill the screen");
    app.add_flag("--mono", desktop.mono, "Draw the VR and mixed modes as one view, not two eyes side by side");
    app.add_flag("--lens-correction", desktop.lensCorrection,
                 "Bend the two eyes of the VR and mixed modes against a phone viewer's lenses");
    auto* shot = app.add_option("--screenshot", desktop.screenshotPath,
                                "Save the window as a PNG file after --after seconds, then exit");
    app.add_option("--after", desktop.screenshotAfter, "Seconds before --screenshot is taken (default 1)")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    app.add_option("--fps", desktop.framesPerSecond,
                   "Frames per second at most (default 60; the display's refresh paces them where it can)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--backdrop", desktop.backdropPath,
                   "Without a camera: show a picture, or a folder of pictures played as a video, behind the cards")
        ->excludes(cameraOption);
    app.footer(std::string(starlume::RunnerHelp()) + "\n" + starlume::DesktopHelp());
#else
    app.footer(starlume::RunnerHelp());
#endif
    CLI11_PARSE(app, argc, argv);

    if (!options.dataDir.empty()) sl::Folders::SetDataFolder(options.dataDir);
    if (!options.assetsDir.empty()) sl::Folders::SetAssetsFolder(options.assetsDir);
    // The body records are read in the background meanwhile; the first scene takes them.
    starlume::StartReadingSharedContent();

    // The camera kit's module is opened first: a run that cannot have its camera stops here,
    // before a server or a world is started for it.
    // The camera's intrinsics: given, else calibrated, else estimated from the field of view.
    std::optional<starlume::tracking::PinholeIntrinsics> intrinsics;
    if (!intrinsicsText.empty()) {
        intrinsics = starlume::tracking::ParseIntrinsics(intrinsicsText);
        if (!intrinsics) {
            std::cerr << "starlume: --intrinsics wants four numbers fx,fy,cx,cy with positive focal lengths\n";
            return 2;
        }
    } else {
        std::string error;
        const auto file = sl::Folders::DataFolder() / starlume::tracking::kCalibrationFileName;
        if (auto calibration = starlume::tracking::LoadCameraCalibration(file, error))
            intrinsics = calibration->intrinsics;
        else if (!error.empty()) std::cerr << "starlume: " << error << "; the default field of view is used\n";
    }
#ifdef STARLUME_HAS_WINDOW
    desktop.backdropIntrinsics = intrinsics;
#endif

    std::unique_ptr<starlume::tracking::camera::CameraKitInterface> cameraModule;
    starlume::tracking::camera::FrameSourceChoice cameraSource;
    if (cameraIndex >= 0 || !video.empty()) {
        namespace camera = starlume::tracking::camera;
        camera::CameraKitSettings settings;
        if (intrinsics)
            settings.tracker.intrinsics =
                camera::CameraIntrinsics{intrinsics->fx, intrinsics->fy, intrinsics->cx, intrinsics->cy};
        settings.source =
            video.empty() ? camera::FrameSourceChoice::Webcam(cameraIndex) : camera::FrameSourceChoice::FromPath(video);
        settings.openCvThreads = cameraThreads;
        cameraSource = settings.source;
        starlume::tracking::CameraModuleResult module = starlume::tracking::OpenCameraModule(settings);
        if (!module.kit) {
            std::cerr << "starlume: " << module.error << "; --camera and --video need it\n";
            return 2;
        }
        cameraModule = std::move(module.kit);
    }

    // The hosted services' server: the one given with --server, or one started in-process. It is
    // made before the world, so it outlives the services that talk to it.
    auto server = starlume::embedded::ChooseServer(serverUrl, sl::Folders::DataFolder());
    if (!server.error.empty()) {
        std::cerr << "starlume: " << server.error << "\n";
        return 2;
    }
    starlume::Korvin::SetServerGivenOnCommandLine(!serverUrl.empty());

    // The world owns every service from here on; they go with it before the server and the
    // libraries unload.
    sl::World world;
    sl::Random::Shared().InitState(seed ? *seed : static_cast<std::uint32_t>(std::random_device{}()));
    // The camera kit's thread is stopped and joined before the world's services go, whichever
    // of them was installed last.
    const auto stopCamera = [] {
        if (auto* kit = sl::FindService<starlume::tracking::TrackingKit>(); kit && kit->cameraRunning())
            kit->StopCamera();
    };
    struct CameraStopsFirst {
        const decltype(stopCamera)& stop;
        ~CameraStopsFirst() { stop(); }
    } cameraStopsFirst{stopCamera};
    // A finished run ends the process once the camera, the world's services and the server have
    // stopped in that order; the scenes' objects are not released one by one.
    const auto exitProcess = [&](int code) {
        stopCamera();
        world.ExitProcess(code, [&server] { server.embedded.reset(); });
    };
#ifdef STARLUME_HAS_WINDOW
    // Texts are measured in the fonts the window draws with, with a window or without.
    world.services().Install<sl::TextMetrics>(std::make_unique<starlume::frontend::FontMetrics>());
#endif
    if (cameraModule) {
        namespace camera = starlume::tracking::camera;
        auto kit = std::make_unique<starlume::tracking::CameraTrackingKit>(
            std::move(cameraModule), cameraSource, intrinsics, camera::kDefaultFieldOfViewDegrees);
        std::string error;
        if (!kit->LoadDataset(STARLUME_PACKAGED_DATASET, error))
            std::cerr << "starlume: the card dataset could not be loaded (" << error << "); no cards will be found\n";
        starlume::tracking::TrackingKit::Install(std::move(kit));
    }
    starlume::hosted::HostedServices::Install(server.config);
    sl::Device::Shared().network.UseSystemCheck(server.config.Host());

#ifdef STARLUME_HAS_WINDOW
    if (!headless) {
        desktop.run = options;
        exitProcess(starlume::RunDesktop(world, desktop, std::cout, std::cerr));
    }
#else
    if (!headless && options.scriptPath.empty())
        std::cout << "starlume: this build has no window (SDL2, SDL2_ttf, libepoxy or stb was missing), so it runs "
                     "headless.\n";
#endif
    exitProcess(starlume::RunHeadless(world, options, std::cout, std::cerr));
}
