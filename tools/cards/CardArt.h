#pragma once
// The printed design of one body card: a procedural picture of the body by kind, its name, and a
// dense texture seeded from the name, so that every card has many features and no two cards look
// alike to the tracker.
#include <opencv2/core.hpp>

#include <string>

#include "tools/cards/CardFacts.h"

namespace starlume::cards {

inline constexpr double kCardWidthMm = 63.0;
inline constexpr double kCardHeightMm = 88.0;
inline constexpr int kPrintDpi = 300;

// Card size in pixels at `dpi`.
cv::Size CardPixelSize(int dpi = kPrintDpi);

// BGR image of the card at `dpi`; the same name, kind and facts always give the same pixels. The
// body's picture comes from its facts' looks, or its surface map by name where it has none.
cv::Mat RenderCardDesign(const std::string& name, const std::string& kind, int dpi = kPrintDpi,
                         const CardFacts& facts = {});

} // namespace starlume::cards
