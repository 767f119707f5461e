#pragma once
// The target list of a dataset: <ImageTarget name="NAME" size="WIDTH HEIGHT"/> in millimetres.
#include "platform/tracking/camera/KitResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace starlume::tracking::camera {

struct TargetSize {
    std::string name;
    double widthMm = 0;
    double heightMm = 0;
};

std::string FormatDatasetXml(const std::vector<TargetSize>& targets);
// Fails on a missing or malformed attribute, a non-positive size, a duplicate name or no targets.
KitResult ParseDatasetXml(const std::string& text, std::vector<TargetSize>& targets);

} // namespace starlume::tracking::camera
