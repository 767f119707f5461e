#include "platform/tracking/camera/CameraKit.h"

#include "platform/tracking/camera/detail/FrameSource.h"
#include "platform/tracking/camera/detail/ImageConversion.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace starlume::tracking::camera {

struct CameraKit::Impl {
    CameraKitSettings settings;

    std::mutex trackerMutex; // the tracker is used by the capture thread and by LoadDataset
    CardTracker tracker;

    mutable std::mutex mutex; // everything below
    mutable std::condition_variable frameArrived;
    std::vector<TargetReport> statusChanges;
    std::map<std::string, TargetReport> latest;
    std::map<std::string, TrackingStatus> lastStatus;
    std::shared_ptr<const CameraImage> latestFrame;
    std::uint64_t frames = 0;
    bool ended = false;
    std::string lastError;

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> trackerActive{true};
    std::thread worker;

    explicit Impl(CameraKitSettings s) : settings(std::move(s)), tracker(settings.tracker) {}

    void Publish(std::vector<TargetReport> reports, std::shared_ptr<const CameraImage> frame) {
        std::lock_guard lock(mutex);
        for (auto& report : reports) {
            auto& previous = lastStatus[report.name];
            if (previous != report.status) {
                previous = report.status;
                statusChanges.push_back(report);
            }
            if (report.status == TrackingStatus::NO_POSE) latest.erase(report.name);
            else latest[report.name] = std::move(report);
        }
        latestFrame = std::move(frame);
        ++frames;
        frameArrived.notify_all();
    }

    void LoseEverything() {
        std::lock_guard lock(mutex);
        for (auto& [name, status] : lastStatus) {
            if (status == TrackingStatus::NO_POSE) continue;
            status = TrackingStatus::NO_POSE;
            TargetReport report;
            report.name = name;
            statusChanges.push_back(report);
        }
        latest.clear();
    }

    void Run(std::unique_ptr<FrameSource> source) {
        const bool paced = settings.realTimePlayback && !source->Live() && source->PlaybackRate() > 0;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(paced ? 1.0 / source->PlaybackRate() : 0.0));
        auto next = std::chrono::steady_clock::now();
        cv::Mat bgr;
        double timestamp = 0;
        // Frames are filled into buffers that nobody holds any more (the main thread keeps the
        // latest one or two), so steady capture allocates nothing.
        std::array<std::shared_ptr<CameraImage>, 3> buffers;
        while (!stopRequested) {
            if (!source->Read(bgr, timestamp)) {
                std::lock_guard lock(mutex);
                ended = true;
                if (source->Live()) lastError = "The camera stopped delivering pictures (unplugged?)";
                frameArrived.notify_all();
                return;
            }
            std::shared_ptr<CameraImage> frame;
            for (auto& buffer : buffers) {
                if (!buffer || buffer.use_count() == 1) {
                    if (!buffer) buffer = std::make_shared<CameraImage>();
                    frame = buffer;
                    break;
                }
            }
            if (!frame) frame = std::make_shared<CameraImage>(); // every buffer still held
            FromBgrMat(bgr, *frame);
            std::vector<TargetReport> reports;
            if (trackerActive) {
                std::lock_guard lock(trackerMutex);
                reports = tracker.ProcessFrame(*frame, timestamp);
            }
            Publish(std::move(reports), std::move(frame));
            if (paced) {
                next += period;
                std::this_thread::sleep_until(next);
            }
        }
    }
};

CameraKit::CameraKit(CameraKitSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

CameraKit::~CameraKit() { Stop(); }

KitResult CameraKit::LoadDataset(const std::string& folder, const std::string& stem) {
    KitResult result;
    {
        std::lock_guard lock(impl_->trackerMutex);
        result = impl_->tracker.LoadDataset(folder, stem);
    }
    if (result) impl_->LoseEverything();
    return result;
}

std::vector<std::string> CameraKit::TargetNames() const {
    std::lock_guard lock(impl_->trackerMutex);
    return impl_->tracker.TargetNames();
}

KitResult CameraKit::Start() {
    if (Running()) return KitResult::Success();
    KitResult error;
    auto source = OpenFrameSource(impl_->settings.source, error);
    if (!source) return error;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->ended = false;
        impl_->lastError.clear();
    }
    impl_->stopRequested = false;
    cv::setNumThreads(std::max(1, impl_->settings.openCvThreads));
    impl_->worker = std::thread([this, s = std::move(source)]() mutable { impl_->Run(std::move(s)); });
    return KitResult::Success();
}

void CameraKit::Stop() {
    if (!impl_->worker.joinable()) return;
    impl_->stopRequested = true;
    impl_->worker.join();
    {
        std::lock_guard lock(impl_->trackerMutex);
        impl_->tracker.Reset();
    }
    impl_->LoseEverything();
}

bool CameraKit::Running() const { return impl_->worker.joinable(); }

bool CameraKit::SourceEnded() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->ended;
}

std::string CameraKit::LastError() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastError;
}

void CameraKit::SetTrackerActive(bool active) {
    const bool was = impl_->trackerActive.exchange(active);
    if (was && !active) {
        {
            std::lock_guard lock(impl_->trackerMutex);
            impl_->tracker.Reset();
        }
        impl_->LoseEverything();
    }
}

bool CameraKit::TrackerActive() const { return impl_->trackerActive; }

TrackingUpdate CameraKit::TakeReports() {
    std::lock_guard lock(impl_->mutex);
    TrackingUpdate update;
    update.statusChanges.swap(impl_->statusChanges);
    for (const auto& [name, report] : impl_->latest) update.poses.push_back(report);
    update.framesProcessed = impl_->frames;
    return update;
}

std::shared_ptr<const CameraImage> CameraKit::LatestFrame() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->latestFrame;
}

bool CameraKit::WaitForFrames(std::uint64_t frames, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    impl_->frameArrived.wait_for(lock, timeout, [&] { return impl_->frames >= frames || impl_->ended; });
    return impl_->frames >= frames;
}

} // namespace starlume::tracking::camera
