#pragma once
// A camera's calibration as a file of the data folder ("camera-calibration.json"): the pinhole
// intrinsics in pixels and the picture size they were measured at. starlume-calibrate writes it;
// a run with --camera or --video reads it unless --intrinsics is given.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/tracking/CameraPicture.h"

namespace starlume::tracking {

inline constexpr const char* kCalibrationFileName = "camera-calibration.json";

struct CameraCalibration {
    PinholeIntrinsics intrinsics;
    int width = 0, height = 0; // the picture size of the calibration
    double reprojectionError = 0; // RMS, pixels
};

// "fx,fy,cx,cy" in pixels; nothing unless four finite numbers with positive focal lengths.
std::optional<PinholeIntrinsics> ParseIntrinsics(const std::string& text);

// Nothing when the file is missing; nothing with `error` set when it is damaged.
std::optional<CameraCalibration> LoadCameraCalibration(const std::filesystem::path& file, std::string& error);
// Written whole to a temporary file and renamed over the old one.
bool SaveCameraCalibration(const std::filesystem::path& file, const CameraCalibration& calibration, std::string& error);

} // namespace starlume::tracking
