#pragma once
// A tracker dataset on disk: STEM.xml (targets and sizes) beside STEM.dat (features).
#include "platform/tracking/camera/KitResult.h"
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace starlume::tracking::camera {

inline constexpr const char* kDefaultDatasetStem = "00_DIDA";

KitResult SaveDataset(const std::filesystem::path& folder, const std::string& stem,
                      const std::vector<TargetFeatures>& targets);
// Every target of the ".xml" must have features in the ".dat"; sizes come from the ".xml".
KitResult LoadDataset(const std::filesystem::path& folder, const std::string& stem,
                      std::vector<TargetFeatures>& targets);

} // namespace starlume::tracking::camera
