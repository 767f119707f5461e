#pragma once
// What the program asks of the camera tracking kit, as an abstract class. The kit (CameraKit)
// implements it; the program reaches it through the camera module it loads at run time
// (platform/tracking/CameraModule.h), so that runs without a camera never load OpenCV. Only
// plain data crosses this interface: no OpenCV type, no engine type.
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

class CameraKitInterface {
public:
    virtual ~CameraKitInterface() = default;

    // Can be called before Start() or while running; failure keeps the previous dataset.
    virtual KitResult LoadDataset(const std::string& folder, const std::string& stem = "00_DIDA") = 0;
    virtual std::vector<std::string> TargetNames() const = 0;

    // Opens the camera device (or file) and starts the capture thread. A missing camera is a
    // failure whose message says so; the kit stays usable and Start() may be retried.
    virtual KitResult Start() = 0;
    // Stops capture, joins the capture thread and releases the device; every found card reports
    // NO_POSE.
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    // True once a file or folder has been played to its end, or the camera stopped delivering.
    virtual bool SourceEnded() const = 0;
    // A message for the user when capture failed after starting (e.g. the webcam was unplugged).
    virtual std::string LastError() const = 0;

    // Pauses or resumes card tracking while frames keep flowing to the background.
    virtual void SetTrackerActive(bool active) = 0;
    virtual bool TrackerActive() const = 0;

    virtual TrackingUpdate TakeReports() = 0;
    // The most recent camera frame (RGB), or nullptr before the first one.
    virtual std::shared_ptr<const CameraImage> LatestFrame() const = 0;

    // Blocks until at least `frames` frames were processed, the source ended, or the timeout
    // passed. Returns whether the count was reached.
    virtual bool WaitForFrames(std::uint64_t frames, std::chrono::milliseconds timeout) const = 0;
};

} // namespace starlume::tracking::camera
