// Card tracker measurements on synthetic camera sequences:
//   TrackFrame    milliseconds per frame, 640x480 and 1280x720, one card and nine cards in view,
//                 with the content's 63 cards loaded and with 1,000 (the 63 plus generated ones)
//   EmptyFrame    milliseconds per frame of clutter with no card in view, same datasets
//   NaiveFrame    the peer: ORB on the frame, then brute-force matching and a RANSAC homography
//                 against each loaded card in turn, on the same 1280x720 sequences
//   Accuracy      share of frames with the right card found within 5 px of corner error, per condition
//   FalseReports  reports on frames of clutter holding no card
//   Steadiness    pose jitter of a card held still at 300 mm (mm and degrees, standard deviation)
//   Lag           frames a card moving sideways is behind its true position
// Goals (one core): at 1280x720 with 63 cards, <= 8 ms with one card in view, <= 20 ms with
// nine, an empty frame no dearer than a one-card frame; with 1,000 cards <= 2x the 63-card
// figure at unchanged accuracy; >= 95% within 5 px where a card covers >= 3% of the frame, no
// false reports, jitter < 0.5 mm and 0.3 deg, lag <= 2 frames. The ratios are printed after the
// run. Run with STARLUME_ASSETS pointing at the assets folder to load its cards.json.
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/detail/CardQuad.h"
#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "platform/tracking/camera/detail/ReferenceFeatures.h"
#include "platform/tracking/camera/synthetic/SyntheticScene.h"
#include "tools/cards/CardArt.h"
#include "tools/cards/CardList.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <thread>
#include <unistd.h>

namespace tc = starlume::tracking::camera;
namespace syn = starlume::tracking::camera::synthetic;

namespace {

constexpr int kContentCards = 63;
constexpr int kScaleCards = 1000;

struct BenchDataset {
    std::vector<starlume::cards::CardEntry> cards;
    std::vector<cv::Mat> designs;
    std::vector<tc::TargetFeatures> features;
    std::filesystem::path folder;
};

std::vector<starlume::cards::CardEntry> ContentCards() {
    std::vector<starlume::cards::CardEntry> cards;
    const char* assets = std::getenv("STARLUME_ASSETS");
    const std::string list = assets && *assets ? std::string(assets) + "/cards.json" : STARLUME_DEFAULT_CARD_LIST;
    if (!starlume::cards::ReadCardList(list, cards)) {
        for (const char* name : {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
            cards.push_back({name, "planet", ""});
    }
    return cards;
}

// The content's cards (or nine stand-ins without a list), printed at 300 dpi; with `count` set,
// grown to that many by generated cards. The first cards, the ones the sequences show, are the
// same in every dataset. Designs are made on several threads: a thousand take a while.
std::map<int, BenchDataset>& Datasets() {
    static std::map<int, BenchDataset> datasets;
    return datasets;
}

const BenchDataset& Dataset(int count = 0) {
    auto [it, fresh] = Datasets().try_emplace(count);
    BenchDataset& d = it->second;
    if (!fresh) return d;
    d.cards = ContentCards();
    if (count > 0) d.cards = starlume::cards::ExtendCardList(std::move(d.cards), static_cast<std::size_t>(count));
    d.designs.resize(d.cards.size());
    d.features.resize(d.cards.size());
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&d, w, workers] {
            for (std::size_t i = w; i < d.cards.size(); i += workers) {
                d.designs[i] = starlume::cards::RenderCardDesign(d.cards[i].name, d.cards[i].kind);
                d.features[i] = tc::ExtractReferenceFeatures(
                    d.designs[i], d.cards[i].name, starlume::cards::kCardWidthMm, starlume::cards::kCardHeightMm);
            }
        });
    }
    for (auto& t : threads) t.join();
    d.folder = std::filesystem::temp_directory_path() /
               ("starlume-track-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    if (!tc::SaveDataset(d.folder, tc::kDefaultDatasetStem, d.features)) std::abort();
    return d;
}

tc::CardTracker LoadedTracker(int count = 0) {
    tc::CardTracker tracker;
    if (!tracker.LoadDataset(Dataset(count).folder.string())) std::abort();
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
    std::vector<tc::CardCorners> corners; // true corners of each card shown
    std::vector<std::size_t> shown; // which dataset card each is
};

// Cards drifting slowly, like a hand-held sheet; the sequence runs forth and back so it can
// be replayed without a jump. No card (cardCount 0) gives clutter under sensor noise.
std::vector<Frame> MovingSequence(cv::Size size, int cardCount, int frames, const syn::FrameEffects& effects = {},
                                  double coverage = 0.0, double occluded = 0.0, double tiltX = 10) {
    const tc::CameraIntrinsics k = tc::CameraIntrinsics::FromFieldOfView(size.width, size.height);
    const cv::Mat background = syn::RenderClutter(size, 17);
    cv::RNG rng(3);
    std::vector<Frame> sequence;
    for (int i = 0; i < frames; ++i) {
        const double t = i / 30.0;
        std::vector<syn::PlacedCard> cards;
        std::vector<std::size_t> shown;
        if (cardCount == 1) {
            shown.push_back(3);
            const double z = coverage > 0 ? syn::DistanceForCoverage(coverage, size, k) : 300.0;
            cards.push_back(
                Place(3, syn::FacingRotation(tiltX + 5 * std::sin(t), -8, 8 * t), {15 * std::sin(2 * t), 5 * t, z}));
            cards.back().occludedShare = occluded;
        } else {
            const double z = size.width > 640 ? 520.0 : 420.0;
            for (int c = 0; c < cardCount; ++c) {
                shown.push_back(static_cast<std::size_t>(c));
                cards.push_back(Place(static_cast<std::size_t>(c), syn::FacingRotation(5 + 3 * std::sin(t), -5, 2),
                                      {(c % 3 - 1) * 75.0 + 5 * std::sin(t), (c / 3 - 1) * 100.0, z}));
            }
        }
        auto rendered = syn::RenderFrame(background, cards, k, effects, rng);
        sequence.push_back({tc::FromBgrMat(rendered.bgr), rendered.corners, shown});
    }
    const std::size_t forward = sequence.size();
    for (std::size_t i = forward - 1; i-- > 1;) sequence.push_back(sequence[i]);
    return sequence;
}

cv::Size FrameSize(std::int64_t width) { return width == 640 ? cv::Size(640, 480) : cv::Size(1280, 720); }

// Milliseconds per frame of each timed case, by name, for the comparison printed after the run.
std::map<std::string, double> g_milliseconds;

void Record(const std::string& name, std::chrono::steady_clock::duration elapsed, std::size_t frames) {
    if (frames == 0) return;
    g_milliseconds[name] = std::chrono::duration<double, std::milli>(elapsed).count() / static_cast<double>(frames);
}

std::string CaseName(const char* what, std::int64_t width, std::int64_t cards, std::int64_t loaded) {
    return std::string(what) + "/" + std::to_string(width) + "/" + std::to_string(cards) + "/" + std::to_string(loaded);
}

double CornerError(const tc::TargetReport& r, const tc::CardCorners& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i)
        worst = std::max(worst, std::hypot(r.corners[i][0] - truth[i].x, r.corners[i][1] - truth[i].y));
    return worst;
}

void TrackFrame(benchmark::State& state) {
    const cv::Size size = FrameSize(state.range(0));
    const int cards = static_cast<int>(state.range(1));
    const int loaded = static_cast<int>(state.range(2));
    const auto sequence = MovingSequence(size, cards, 45, {.noiseSigma = 2});
    tc::CardTracker tracker = LoadedTracker(loaded == kContentCards ? 0 : loaded);
    std::size_t i = 0, found = 0, frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Frame& f = sequence[i % sequence.size()];
        const auto reports = tracker.ProcessFrame(f.image, static_cast<double>(i) / 30.0);
        for (const auto& r : reports) found += starlume::tracking::IsFound(r.status);
        ++frames;
        ++i;
    }
    Record(CaseName(cards == 0 ? "empty" : "tracker", state.range(0), cards, loaded),
           std::chrono::steady_clock::now() - start, frames);
    state.counters["cards_found_per_frame"] = static_cast<double>(found) / static_cast<double>(frames);
    state.counters["targets_loaded"] = static_cast<double>(tracker.TargetNames().size());
}
BENCHMARK(TrackFrame)
    ->ArgNames({"width", "cards", "loaded"})
    ->Args({640, 1, kContentCards})
    ->Args({640, 9, kContentCards})
    ->Args({1280, 1, kContentCards})
    ->Args({1280, 9, kContentCards})
    ->Args({1280, 1, kScaleCards})
    ->Args({1280, 9, kScaleCards})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// No card in view: the tracker keeps looking for one.
void EmptyFrame(benchmark::State& state) { TrackFrame(state); }
BENCHMARK(EmptyFrame)
    ->ArgNames({"width", "cards", "loaded"})
    ->Args({1280, 0, kContentCards})
    ->Args({1280, 0, kScaleCards})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The pipeline the tracker is measured against: every frame from scratch, each card on its own.
class NaivePipeline {
public:
    explicit NaivePipeline(const std::vector<tc::TargetFeatures>& targets) : targets_(targets) {}

    // Corners of each card found, by target index.
    std::vector<std::pair<std::size_t, tc::CardCorners>> Find(const cv::Mat& grey) {
        std::vector<std::pair<std::size_t, tc::CardCorners>> found;
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        orb_->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
        if (descriptors.empty()) return found;
        for (std::size_t t = 0; t < targets_.size(); ++t) {
            const tc::TargetFeatures& target = targets_[t];
            std::vector<std::vector<cv::DMatch>> knn;
            matcher_.knnMatch(descriptors, target.descriptors, knn, 2);
            std::vector<cv::Point2f> ref, img;
            for (const auto& m : knn) {
                if (m.size() < 2 || m[0].distance > 0.8f * m[1].distance) continue;
                ref.push_back(target.points[static_cast<std::size_t>(m[0].trainIdx)]);
                img.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
            }
            if (ref.size() < 14) continue;
            std::vector<unsigned char> inliers;
            const cv::Mat h = cv::findHomography(ref, img, cv::RANSAC, 5.0, inliers);
            if (h.empty() || cv::countNonZero(inliers) < 14) continue;
            const tc::CardCorners corners =
                tc::ProjectCardCorners(cv::Matx33d(h), target.referenceWidth, target.referenceHeight);
            if (tc::IsPlausibleCardQuad(corners, grey.size())) found.emplace_back(t, corners);
        }
        return found;
    }

private:
    const std::vector<tc::TargetFeatures>& targets_;
    cv::Ptr<cv::ORB> orb_ = cv::ORB::create(2000);
    cv::BFMatcher matcher_{cv::NORM_HAMMING};
};

double CornerError(const tc::CardCorners& found, const tc::CardCorners& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(found[i] - truth[i]));
    return worst;
}

void NaiveFrame(benchmark::State& state) {
    const cv::Size size = FrameSize(state.range(0));
    const int cards = static_cast<int>(state.range(1));
    const auto sequence = MovingSequence(size, cards, 45, {.noiseSigma = 2});
    NaivePipeline naive(Dataset().features);
    std::size_t i = 0, frames = 0, within = 0, shown = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Frame& f = sequence[i % sequence.size()];
        const cv::Mat grey = tc::ToGreyMat(f.image);
        for (const auto& [target, corners] : naive.Find(grey)) {
            const auto at = std::find(f.shown.begin(), f.shown.end(), target);
            if (at != f.shown.end() &&
                CornerError(corners, f.corners[static_cast<std::size_t>(at - f.shown.begin())]) <= 5.0)
                ++within;
        }
        shown += f.corners.size();
        ++frames;
        ++i;
    }
    Record(CaseName("naive", state.range(0), cards, kContentCards), std::chrono::steady_clock::now() - start, frames);
    state.counters["within_5px_share"] = shown ? static_cast<double>(within) / static_cast<double>(shown) : 0.0;
    state.counters["targets_loaded"] = static_cast<double>(Dataset().features.size());
}
BENCHMARK(NaiveFrame)
    ->ArgNames({"width", "cards"})
    ->Args({1280, 0})
    ->Args({1280, 1})
    ->Args({1280, 9})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
    const int loaded = static_cast<int>(state.range(1));
    state.SetLabel(c.label);
    const cv::Size size = c.width == 640 ? cv::Size(640, 480) : cv::Size(1280, 720);
    const auto sequence = MovingSequence(size, 1, 60, c.effects, c.coverage, c.occluded, c.tiltX);
    const std::string name = Dataset().cards[3 % Dataset().cards.size()].name;
    double within = 0, wrong = 0;
    for (auto _ : state) {
        tc::CardTracker tracker = LoadedTracker(loaded == kContentCards ? 0 : loaded);
        within = wrong = 0;
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            for (const auto& r : tracker.ProcessFrame(sequence[i].image, static_cast<double>(i) / 30.0)) {
                if (r.name != name) ++wrong;
                else if (starlume::tracking::IsFound(r.status) && CornerError(r, sequence[i].corners[0]) <= 5.0)
                    ++within;
            }
        }
    }
    state.counters["within_5px_share"] = within / static_cast<double>(sequence.size());
    state.counters["wrong_card_reports"] = wrong;
}
BENCHMARK(Accuracy)
    ->ArgNames({"condition", "loaded"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kConditions)) - 1, 1),
                   {kContentCards, kScaleCards}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void FalseReports(benchmark::State& state) {
    tc::CardTracker tracker = LoadedTracker();
    double reports = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 90; ++i) {
            const cv::Size size(640, 480);
            cv::RNG rng(static_cast<std::uint64_t>(i));
            const auto frame =
                syn::RenderFrame(syn::RenderClutter(size, 1000 + static_cast<std::uint64_t>(i)), {},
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
            const auto frame =
                syn::RenderFrame(background, {Place(2, syn::FacingRotation(10, 0, 0), at)}, k, {.noiseSigma = 3}, rng);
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

double Ratio(const std::string& a, const std::string& b) {
    const auto x = g_milliseconds.find(a), y = g_milliseconds.find(b);
    return x == g_milliseconds.end() || y == g_milliseconds.end() || y->second <= 0 ? -1 : x->second / y->second;
}

void PrintRatio(const char* what, const std::string& a, const std::string& b, double goal = 0) {
    const double r = Ratio(a, b);
    if (r < 0) return;
    std::printf("  %-46s %7.3fx", what, r);
    if (goal > 0) std::printf("   (goal <= %.1fx: %s)", goal, r <= goal ? "met" : "NOT met");
    std::printf("\n");
}

void PrintComparison() {
    if (g_milliseconds.empty()) return;
    const auto name = [](const char* what, int cards, int loaded) { return CaseName(what, 1280, cards, loaded); };
    std::printf("\n1280x720 ratios (same run):\n");
    PrintRatio("tracker / naive peer, one card", name("tracker", 1, kContentCards), name("naive", 1, kContentCards));
    PrintRatio("tracker / naive peer, nine cards", name("tracker", 9, kContentCards), name("naive", 9, kContentCards));
    PrintRatio("tracker / naive peer, empty frame", name("empty", 0, kContentCards), name("naive", 0, kContentCards));
    PrintRatio("empty frame / one-card frame, 63 loaded", name("empty", 0, kContentCards),
               name("tracker", 1, kContentCards), 1.0);
    PrintRatio("empty frame / one-card frame, 1000 loaded", name("empty", 0, kScaleCards),
               name("tracker", 1, kScaleCards), 1.0);
    PrintRatio("1000 / 63 loaded, one card", name("tracker", 1, kScaleCards), name("tracker", 1, kContentCards), 2.0);
    PrintRatio("1000 / 63 loaded, nine cards", name("tracker", 9, kScaleCards), name("tracker", 9, kContentCards), 2.0);
    PrintRatio("1000 / 63 loaded, empty frame", name("empty", 0, kScaleCards), name("empty", 0, kContentCards), 2.0);
}

} // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1); // the one-core figures
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    std::error_code ec;
    for (const auto& [count, dataset] : Datasets()) std::filesystem::remove_all(dataset.folder, ec);
    return 0;
}
