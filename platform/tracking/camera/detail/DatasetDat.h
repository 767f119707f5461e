#pragma once
// The feature file of a dataset (".dat"). Layout, all integers little-endian:
//
//   "SLTRKDAT"                       8 bytes of magic
//   u32 version                      kDatasetDatVersion
//   u32 target count
//   per target:
//     u32 name length, name bytes    UTF-8, matches an <ImageTarget> of the ".xml"
//     u32 reference width, height    pixels of the design image the features were found on
//     u32 point count N, u32 descriptor size D (32: ORB)
//     N x (f32 x, f32 y)             feature positions in reference pixels
//     N x D bytes                    descriptors, in the same order
//     u32 picture width W, height H  the design in grey, for pixel-exact alignment
//     W x H bytes                    row by row
//   u64 FNV-1a hash of every byte before it
//
// The hash and the bounds checks make a truncated or damaged file a clear error.
#include "platform/tracking/camera/KitResult.h"
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace starlume::tracking::camera {

inline constexpr std::uint32_t kDatasetDatVersion = 1;

// Sizes in millimetres are not part of the ".dat"; they live in the ".xml".
std::vector<std::uint8_t> EncodeDatasetDat(const std::vector<TargetFeatures>& targets);
KitResult DecodeDatasetDat(const std::vector<std::uint8_t>& bytes, std::vector<TargetFeatures>& targets);

} // namespace starlume::tracking::camera
