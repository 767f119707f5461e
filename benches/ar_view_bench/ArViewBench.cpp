// The AR view end to end at 1280x720 on Mesa's llvmpipe: a camera frame of printed cards lying at
// known poses comes in, the card tracker finds them, the camera tracking kit places the cards of
// the menu scene, and the window draws the frame as the background with each body standing on
// its card (update, the picture's upload, the draw and the GPU finish). One card (the Earth) and
// nine cards (the Sun and the planets) in view.
//   ArViewFrame      milliseconds per frame, a new camera frame each time
//   ArViewSameFrame  the same, the camera frame kept from one frame to the next (not uploaded)
// After the run it prints each frame's shares: tracking, the picture's upload (the difference of
// the two) and the rest of the drawing. Goal: under 33 ms per frame with one card.
// The camera frames are rendered before timing from the printed card designs (starlume-cards'
// output in the build folder) over a table top; the tracker reads the same cards' dataset.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/frontend/FrontEnd.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/CameraTrackingKit.h"
#include "platform/tracking/camera/CameraKitInterface.h"
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "platform/tracking/camera/synthetic/SyntheticScene.h"
#include "scenes/SceneRegistry.h"

namespace {

namespace tc = starlume::tracking::camera;
namespace syn = starlume::tracking::camera::synthetic;
using Clock = std::chrono::steady_clock;

const char* const kNine[] = {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
constexpr int kWidth = 1280, kHeight = 720, kFrames = 60;

// The camera frames of a sequence: the cards lying on a table tipped back from the camera,
// swaying a little as a hand-held camera does.
std::vector<std::shared_ptr<const tc::CameraImage>> Footage(int cards) {
    const tc::CameraIntrinsics k = tc::CameraIntrinsics::FromFieldOfView(kWidth, kHeight);
    std::vector<cv::Mat> designs;
    for (int c = 0; c < cards; ++c) {
        const std::string name = cards == 1 ? "Earth" : kNine[c];
        designs.push_back(cv::imread(std::string(STARLUME_CARD_DESIGNS) + "/" + name + ".png", cv::IMREAD_COLOR));
        if (designs.back().empty()) return {};
    }
    const cv::Mat table = syn::RenderClutter({kWidth, kHeight}, 5);
    cv::RNG rng(9);
    std::vector<std::shared_ptr<const tc::CameraImage>> frames;
    for (int f = 0; f < kFrames; ++f) {
        const double t = f / 30.0;
        std::vector<syn::PlacedCard> placed;
        for (int c = 0; c < cards; ++c) {
            syn::PlacedCard card;
            card.design = designs[static_cast<std::size_t>(c)];
            card.rvec = syn::FacingRotation(-25 + 2 * std::sin(t), 0, std::sin(0.7 * t));
            card.tvec = cards == 1 ? cv::Vec3d(4 * std::sin(1.3 * t), 10, 300)
                                   : cv::Vec3d((c % 3 - 1) * 75.0 + 3 * std::sin(t), (c / 3 - 1) * 100.0, 560);
            placed.push_back(card);
        }
        syn::FrameEffects effects;
        effects.noiseSigma = 2;
        const syn::SyntheticFrame frame = syn::RenderFrame(table, placed, k, effects, rng);
        frames.push_back(std::make_shared<const tc::CameraImage>(tc::FromBgrMat(frame.bgr)));
    }
    return frames;
}

// The camera side of the kit, driven by the benchmark instead of a capture thread: each Advance()
// hands the next frame to the real card tracker, as the capture thread would.
class SteppedCamera : public tc::CameraKitInterface {
public:
    explicit SteppedCamera(std::vector<std::shared_ptr<const tc::CameraImage>> frames) : frames_(std::move(frames)) {}

    // Tracks the next frame (or the same one again) and keeps its reports for the kit.
    void Advance(bool nextFrame) {
        if (nextFrame || !latest_) latest_ = frames_[index_++ % frames_.size()];
        auto reports = tracker_.ProcessFrame(*latest_, static_cast<double>(processed_) / 30.0);
        ++processed_;
        for (auto& r : reports) {
            bool known = false;
            for (auto& p : update_.poses)
                if (p.name == r.name) p = r, known = true;
            if (!known) update_.poses.push_back(r);
            update_.statusChanges.push_back(r);
        }
    }
    std::size_t found() const { return update_.poses.size(); }

    tc::KitResult LoadDataset(const std::string& folder, const std::string& stem) override {
        return tracker_.LoadDataset(folder, stem);
    }
    std::vector<std::string> TargetNames() const override { return tracker_.TargetNames(); }
    tc::KitResult Start() override { return {true, {}}; }
    void Stop() override {}
    bool Running() const override { return true; }
    bool SourceEnded() const override { return false; }
    std::string LastError() const override { return {}; }
    void SetTrackerActive(bool) override {}
    bool TrackerActive() const override { return true; }
    tc::TrackingUpdate TakeReports() override {
        tc::TrackingUpdate out;
        out.poses = update_.poses;
        out.statusChanges.swap(update_.statusChanges);
        out.framesProcessed = processed_;
        return out;
    }
    std::shared_ptr<const tc::CameraImage> LatestFrame() const override { return latest_; }
    bool WaitForFrames(std::uint64_t, std::chrono::milliseconds) const override { return true; }

private:
    std::vector<std::shared_ptr<const tc::CameraImage>> frames_;
    std::size_t index_ = 0;
    std::uint64_t processed_ = 0;
    tc::CardTracker tracker_;
    std::shared_ptr<const tc::CameraImage> latest_;
    tc::TrackingUpdate update_;
};

struct Shares {
    double frameMs = 0, trackMs = 0;
};
std::map<std::string, Shares> g_results;

void ArView(benchmark::State& state, bool newFrames) {
    const int cards = static_cast<int>(state.range(0));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sl::log::SetLevel(sl::LogLevel::Error);
    auto frames = Footage(cards);
    if (frames.empty()) {
        state.SkipWithError("the card designs are missing: build starlume_card_kit first");
        return;
    }
    sl::TestWorld world;
    starlume::frontend::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    auto frontEnd = starlume::frontend::FrontEnd::Open(options, error);
    if (!frontEnd) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    frontEnd->DrawableSize(world.screen.width, world.screen.height);
    world.renderHook = [&] {
        frontEnd->Render(world);
        frontEnd->Finish();
    };
    auto owned = std::make_unique<SteppedCamera>(std::move(frames));
    SteppedCamera& camera = *owned;
    auto kit = std::make_unique<starlume::tracking::CameraTrackingKit>(std::move(owned));
    if (!kit->LoadDataset(STARLUME_CARD_DATASET, error)) {
        state.SkipWithError(("the card dataset: " + error).c_str());
        return;
    }
    starlume::tracking::TrackingKit::Install(std::move(kit));
    starlume::RegisterScenes(world.scenes());
    world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    world.scenes().LoadScene("Combined AR Scene", sl::LoadSceneMode::Additive);
    // The cards found and their bodies popped up, textures and text made.
    for (int i = 0; i < 90; ++i) {
        camera.Advance(true);
        world.Step();
    }
    if (camera.found() < static_cast<std::size_t>(cards))
        state.SkipWithError("the tracker did not find every card of the footage");

    Clock::duration tracking{};
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        camera.Advance(newFrames);
        tracking += Clock::now() - t0;
        world.Step();
    }
    const auto n = static_cast<double>(state.iterations());
    if (n == 0) return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / n;
    const double trackMs = std::chrono::duration<double, std::milli>(tracking).count() / n;
    g_results[std::string(newFrames ? "new" : "same") + std::to_string(cards)] = {ms, trackMs};
    state.counters["ms_per_frame"] = ms;
    state.counters["tracking_ms"] = trackMs;
    state.counters["cards_found"] = static_cast<double>(camera.found());
}

void ArViewFrame(benchmark::State& state) { ArView(state, true); }
void ArViewSameFrame(benchmark::State& state) { ArView(state, false); }
BENCHMARK(ArViewFrame)->ArgName("cards")->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(ArViewSameFrame)->ArgName("cards")->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int cards : {1, 9}) {
        const auto fresh = g_results.find("new" + std::to_string(cards));
        const auto same = g_results.find("same" + std::to_string(cards));
        if (fresh == g_results.end() || same == g_results.end()) continue;
        const Shares& f = fresh->second;
        // The picture's upload: what a new camera frame costs the drawing beyond a kept one.
        const double upload = std::max(0.0, (f.frameMs - f.trackMs) - (same->second.frameMs - same->second.trackMs));
        const double drawing = f.frameMs - f.trackMs - upload;
        std::printf("%d card%s: %.1f ms per frame (goal for one card: under 33 ms): tracking %.0f%%, upload %.0f%%, "
                    "drawing %.0f%%\n",
                    cards, cards == 1 ? "" : "s", f.frameMs, 100 * f.trackMs / f.frameMs, 100 * upload / f.frameMs,
                    100 * drawing / f.frameMs);
    }
    return 0;
}
