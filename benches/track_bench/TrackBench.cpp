// Card tracker measurements on synthetic camera sequences with the full card dataset loaded:
//   TrackFrame    milliseconds per frame, 640x480 and 1280x720, one card and nine cards in view
//   Accuracy      share of frames with the right card found within 5 px of corner error, per condition
//   FalseReports  reports on frames of clutter holding no card
//   Steadiness    pose jitter of a card held still at 300 mm (mm and degrees, standard deviation)
//   Lag           frames a card moving sideways is behind its true position
// Goals: >= 95% within 5 px where a card covers >= 3% of the frame, no false reports, < 10 ms a
// frame at 640x480 with one card and < 25 ms with nine on one core, jitter < 0.5 mm and 0.3 deg,
// lag <= 2 frames. Run with STARLUME_ASSETS pointing at the assets folder to load its cards.json.
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "platform/tracking/camera/detail/ReferenceFeatures.h"
#include "platform/tracking/camera/synthetic/SyntheticScene.h"
#include "tools/cards/CardArt.h"
#include "tools/cards/CardList.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <unistd.h>

namespace tc = starlume::tracking::camera;
namespace syn = starlume::tracking::camera::synthetic;

namespace {

struct BenchDataset {
    std::vector<starlume::cards::CardEntry> cards;
    std::vector<cv::Mat> designs;
    std::filesystem::path folder;
};

// Every card of the content's list (or nine stand-ins without one), printed at 300 dpi.
const BenchDataset& Dataset() {
    static const BenchDataset dataset = [] {
        BenchDataset d;
        const char* assets = std::getenv("STARLUME_ASSETS");
        const std::string list = assets && *assets ? std::string(assets) + "/cards.json" : STARLUME_DEFAULT_CARD_LIST;
        if (!starlume::cards::ReadCardList(list, d.cards)) {
            for (const char* name : {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
                d.cards.push_back({name, "planet", ""});
        }
        std::vector<tc::TargetFeatures> features;
        for (const auto& card : d.cards) {
            d.designs.push_back(starlume::cards::RenderCardDesign(card.name, card.kind));
            features.push_back(tc::ExtractReferenceFeatures(d.designs.back(), card.name, starlume::cards::kCardWidthMm,
                                                            starlume::cards::kCardHeightMm));
        }
        d.folder = std::filesystem::temp_directory_path() / ("starlume-track-bench-" + std::to_string(::getpid()));
        if (!tc::SaveDataset(d.folder, tc::kDefaultDatasetStem, features)) std::abort();
        return d;
    }();
    return dataset;
}

tc::CardTracker LoadedTracker() {
    tc::CardTracker tracker;
    if (!tracker.LoadDataset(Dataset().folder.string())) std::abort();
    return tracker;
}

syn::PlacedCard Place(std::size_t index, cv::Vec3d rvec, cv::Vec3d tvec) {
    syn::PlacedCard card;
    card.design = Dataset().designs[index % Dataset().designs.size()];
    card.rvec = rvec;
    card.tvec = tvec;
    return card;
}

struct Frame {
    tc::CameraImage image;
    std::vector<tc::CardCorners> corners;
};

// Cards drifting slowly, like a hand-held sheet; the sequence runs forth and back so it can
// be replayed without a jump.
std::vector<Frame> MovingSequence(cv::Size size, int cardCount, int frames, const syn::FrameEffects& effects = {},
                                  double coverage = 0.0, double occluded = 0.0, double tiltX = 10) {
    const tc::CameraIntrinsics k = tc::CameraIntrinsics::FromFieldOfView(size.width, size.height);
    const cv::Mat background = syn::RenderClutter(size, 17);
    cv::RNG rng(3);
    std::vector<Frame> sequence;
    for (int i = 0; i < frames; ++i) {
        const double t = i / 30.0;
        std::vector<syn::PlacedCard> cards;
        if (cardCount == 1) {
            const double z = coverage > 0 ? syn::DistanceForCoverage(coverage, size, k) : 300.0;
            cards.push_back(Place(3, syn::FacingRotation(tiltX + 5 * std::sin(t), -8, 8 * t), {15 * std::sin(2 * t), 5 * t, z}));
            cards.back().occludedShare = occluded;
        } else {
            const double z = size.width > 640 ? 520.0 : 420.0;
            for (int c = 0; c < cardCount; ++c) {
                cards.push_back(Place(static_cast<std::size_t>(c), syn::FacingRotation(5 + 3 * std::sin(t), -5, 2),
                                      {(c % 3 - 1) * 75.0 + 5 * std::sin(t), (c / 3 - 1) * 100.0, z}));
            }
        }
        auto rendered = syn::RenderFrame(background, cards, k, effects, rng);
        sequence.push_back({tc::FromBgrMat(rendered.bgr), rendered.corners});
    }
    const std::size_t forward = sequence.size();
    for (std::size_t i = forward - 1; i-- > 1;) sequence.push_back(sequence[i]);
    return sequence;
}

double CornerError(const tc::TargetReport& r, const tc::CardCorners& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, std::hypot(r.corners[i][0] - truth[i].x, r.corners[i][1] - truth[i].y));
    return worst;
}

void TrackFrame(benchmark::State& state) {
    const cv::Size size = state.range(0) == 640 ? cv::Size(640, 480) : cv::Size(1280, 720);
    const int cards = static_cast<int>(state.range(1));
    const auto sequence = MovingSequence(size, cards, 45, {.noiseSigma = 2});
    tc::CardTracker tracker = LoadedTracker();
    std::size_t i = 0, found = 0, frames = 0;
    for (auto _ : state) {
        const Frame& f = sequence[i % sequence.size()];
        const auto reports = tracker.ProcessFrame(f.image, static_cast<double>(i) / 30.0);
        for (const auto& r : reports) found += starlume::tracking::IsFound(r.status);
        ++frames;
        ++i;
    }
    state.counters["cards_found_per_frame"] = static_cast<double>(found) / static_cast<double>(frames);
    state.counters["targets_loaded"] = static_cast<double>(Dataset().cards.size());
}
BENCHMARK(TrackFrame)->Args({640, 1})->Args({640, 9})->Args({1280, 1})->Args({1280, 9})->Unit(benchmark::kMillisecond)->MinTime(3.0);

struct Condition {
    const char* label;
    int width;
    double coverage;
    syn::FrameEffects effects;
    double occluded = 0;
    double tiltX = 10;
};
const Condition kConditions[] = {
    {"clean_12pct", 640, 0.12, {}},
    {"small_3pct", 640, 0.03, {}},
    {"small_3pct_720p", 1280, 0.03, {}},
    {"tilted_45deg", 640, 0.10, {}, 0, 45},
    {"motion_blur", 640, 0.10, {.motionBlurPixels = 6, .motionBlurDegrees = 20}},
    {"noise", 640, 0.08, {.noiseSigma = 8}},
    {"dim_light", 640, 0.10, {.noiseSigma = 3, .brightness = 0.3}},
    {"occluded_35pct", 640, 0.12, {}, 0.35},
};

void Accuracy(benchmark::State& state) {
    const Condition& c = kConditions[state.range(0)];
    state.SetLabel(c.label);
    const cv::Size size = c.width == 640 ? cv::Size(640, 480) : cv::Size(1280, 720);
    const auto sequence = MovingSequence(size, 1, 60, c.effects, c.coverage, c.occluded, c.tiltX);
    const std::string name = Dataset().cards[3 % Dataset().cards.size()].name;
    double within = 0, wrong = 0;
    for (auto _ : state) {
        tc::CardTracker tracker = LoadedTracker();
        within = wrong = 0;
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            for (const auto& r : tracker.ProcessFrame(sequence[i].image, static_cast<double>(i) / 30.0)) {
                if (r.name != name) ++wrong;
                else if (starlume::tracking::IsFound(r.status) && CornerError(r, sequence[i].corners[0]) <= 5.0) ++within;
            }
        }
    }
    state.counters["within_5px_share"] = within / static_cast<double>(sequence.size());
    state.counters["wrong_card_reports"] = wrong;
}
BENCHMARK(Accuracy)->DenseRange(0, std::size(kConditions) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

void FalseReports(benchmark::State& state) {
    tc::CardTracker tracker = LoadedTracker();
    double reports = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 90; ++i) {
            const cv::Size size(640, 480);
            cv::RNG rng(static_cast<std::uint64_t>(i));
            const auto frame = syn::RenderFrame(syn::RenderClutter(size, 1000 + static_cast<std::uint64_t>(i)), {},
                                                tc::CameraIntrinsics::FromFieldOfView(640, 480), {.noiseSigma = 4}, rng);
            reports += static_cast<double>(tracker.ProcessFrame(tc::FromBgrMat(frame.bgr), i / 30.0).size());
            ++frames;
        }
    }
    state.counters["false_reports"] = reports;
    state.counters["empty_frames"] = frames;
}
BENCHMARK(FalseReports)->Iterations(1)->Unit(benchmark::kMillisecond);

double AngleBetweenDegrees(const cv::Vec3d& a, const cv::Vec3d& b) {
    cv::Matx33d ra, rb;
    cv::Rodrigues(a, ra);
    cv::Rodrigues(b, rb);
    cv::Vec3d relative;
    cv::Rodrigues(cv::Mat(ra * rb.t()), relative);
    return cv::norm(relative) * 180 / std::numbers::pi;
}

void Steadiness(benchmark::State& state) {
    const cv::Size size(640, 480);
    const auto k = tc::CameraIntrinsics::FromFieldOfView(640, 480);
    const cv::Mat background = syn::RenderClutter(size, 5);
    const auto card = Place(1, syn::FacingRotation(20, 10, 5), {10, -5, 300});
    double jitterMm = 0, jitterDeg = 0, statusChanges = 0;
    for (auto _ : state) {
        tc::CardTracker tracker = LoadedTracker();
        cv::RNG rng(9);
        std::vector<tc::TargetReport> poses;
        starlume::tracking::TrackingStatus last = starlume::tracking::TrackingStatus::NO_POSE;
        statusChanges = 0;
        for (int i = 0; i < 40; ++i) {
            const auto frame = syn::RenderFrame(background, {card}, k, {.noiseSigma = 5}, rng);
            const auto reports = tracker.ProcessFrame(tc::FromBgrMat(frame.bgr), i / 30.0);
            if (reports.empty()) continue;
            statusChanges += reports[0].status != last;
            last = reports[0].status;
            if (i >= 10) poses.push_back(reports[0]);
        }
        cv::Vec3d mean(0, 0, 0), meanR(0, 0, 0);
        for (const auto& p : poses) {
            mean += cv::Vec3d(p.tvec.data()) / double(poses.size());
            meanR += cv::Vec3d(p.rvec.data()) / double(poses.size());
        }
        double vt = 0, vr = 0;
        for (const auto& p : poses) {
            const cv::Vec3d d = cv::Vec3d(p.tvec.data()) - mean;
            vt += d.dot(d) / double(poses.size());
            const double a = AngleBetweenDegrees(cv::Vec3d(p.rvec.data()), meanR);
            vr += a * a / double(poses.size());
        }
        jitterMm = std::sqrt(vt);
        jitterDeg = std::sqrt(vr);
    }
    state.counters["jitter_mm"] = jitterMm;
    state.counters["jitter_deg"] = jitterDeg;
    state.counters["status_changes"] = statusChanges; // 2: DETECTED then TRACKED
}
BENCHMARK(Steadiness)->Iterations(1)->Unit(benchmark::kMillisecond);

void Lag(benchmark::State& state) {
    const cv::Size size(640, 480);
    const auto k = tc::CameraIntrinsics::FromFieldOfView(640, 480);
    const cv::Mat background = syn::RenderClutter(size, 6);
    const double stepMm = static_cast<double>(state.range(0));
    double lag = 0;
    for (auto _ : state) {
        tc::CardTracker tracker = LoadedTracker();
        cv::RNG rng(4);
        double sum = 0;
        int measured = 0;
        for (int i = 0; i < 30; ++i) {
            const cv::Vec3d at(-40 + stepMm * i, 0, 300);
            const auto frame = syn::RenderFrame(background, {Place(2, syn::FacingRotation(10, 0, 0), at)}, k, {.noiseSigma = 3}, rng);
            const auto reports = tracker.ProcessFrame(tc::FromBgrMat(frame.bgr), i / 30.0);
            if (i < 8 || reports.empty()) continue;
            sum += (at[0] - reports[0].tvec[0]) / stepMm;
            ++measured;
        }
        lag = measured ? sum / measured : 99;
    }
    state.counters["lag_frames"] = lag;
}
BENCHMARK(Lag)->Arg(1)->Arg(3)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1); // the one-core figures
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Dataset().folder, ec);
    return 0;
}
