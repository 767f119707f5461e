#pragma once
// Printable A4 pages at 300 dpi holding nine cards each (three by three) with cut marks.
#include <opencv2/core.hpp>

#include <vector>

namespace starlume::cards {

inline constexpr int kCardsPerSheet = 9;

// Lays the cards (all the same size) out on as many pages as needed.
std::vector<cv::Mat> LayOutSheets(const std::vector<cv::Mat>& cards, int dpi = 300);

} // namespace starlume::cards
