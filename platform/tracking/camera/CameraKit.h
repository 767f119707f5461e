#pragma once
// The camera tracking kit: reads frames on its own thread, runs the CardTracker on them, and hands
// the main thread what changed. The main thread calls TakeReports() at the start of its frame and
// LatestFrame() for the camera background; nothing here needs OpenCV headers.
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/FrameSourceChoice.h"
#include "platform/tracking/camera/KitResult.h"
#include "platform/tracking/camera/TargetReport.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace starlume::tracking::camera {

struct CameraKitSettings {
    FrameSourceChoice source;
    TrackerSettings tracker;
    // Play video files and image folders at their own frame rate instead of as fast as possible.
    bool realTimePlayback = true;
    // Threads OpenCV may use for the capture thread's image work; 1 keeps it all on the capture
    // thread (OpenCV's own pool would otherwise take every core for little gain on frames this
    // size). OpenCV has one pool per process: the last kit started sets it.
    int openCvThreads = 1;
};

struct TrackingUpdate {
    // Every status change since the last call, oldest first (a card found then lost between two
    // calls shows both).
    std::vector<TargetReport> statusChanges;
    // The latest report of each card that currently has a pose.
    std::vector<TargetReport> poses;
    std::uint64_t framesProcessed = 0;
};

class CameraKit {
public:
    explicit CameraKit(CameraKitSettings settings);
    ~CameraKit(); // stops the camera
    CameraKit(const CameraKit&) = delete;
    CameraKit& operator=(const CameraKit&) = delete;

    // Can be called before Start() or while running; failure keeps the previous dataset.
    KitResult LoadDataset(const std::string& folder, const std::string& stem = "00_DIDA");
    std::vector<std::string> TargetNames() const;

    // Opens the camera device (or file) and starts the capture thread. A missing camera is a
    // failure whose message says so; the kit stays usable and Start() may be retried.
    KitResult Start();
    // Stops capture and releases the device; every found card reports NO_POSE.
    void Stop();
    bool Running() const;
    // True once a file or folder has been played to its end, or the camera stopped delivering.
    bool SourceEnded() const;
    // A message for the user when capture failed after starting (e.g. the webcam was unplugged).
    std::string LastError() const;

    // Pauses or resumes card tracking while frames keep flowing to the background.
    void SetTrackerActive(bool active);
    bool TrackerActive() const;

    TrackingUpdate TakeReports();
    // The most recent camera frame (RGB), or nullptr before the first one.
    std::shared_ptr<const CameraImage> LatestFrame() const;

    // Blocks until at least `frames` frames were processed, the source ended, or the timeout
    // passed. Returns whether the count was reached.
    bool WaitForFrames(std::uint64_t frames, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace starlume::tracking::camera
