#include "tools/cards/CardSheet.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace starlume::cards {
namespace {

constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;

int MmToPixels(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

void DrawCutMarks(cv::Mat& page, cv::Point origin, cv::Size card, int dpi) {
    const int gap = MmToPixels(1.5, dpi), length = MmToPixels(6, dpi), thickness = std::max(1, dpi / 150);
    const cv::Scalar ink(0, 0, 0);
    const int right = origin.x + 3 * card.width, bottom = origin.y + 3 * card.height;
    for (int i = 0; i <= 3; ++i) {
        const int x = origin.x + i * card.width;
        const int y = origin.y + i * card.height;
        cv::line(page, {x, origin.y - gap}, {x, origin.y - gap - length}, ink, thickness);
        cv::line(page, {x, bottom + gap}, {x, bottom + gap + length}, ink, thickness);
        cv::line(page, {origin.x - gap, y}, {origin.x - gap - length, y}, ink, thickness);
        cv::line(page, {right + gap, y}, {right + gap + length, y}, ink, thickness);
    }
}

} // namespace

std::vector<cv::Mat> LayOutSheets(const std::vector<cv::Mat>& cards, int dpi) {
    std::vector<cv::Mat> pages;
    if (cards.empty()) return pages;
    const cv::Size pageSize(MmToPixels(kA4WidthMm, dpi), MmToPixels(kA4HeightMm, dpi));
    const cv::Size card = cards.front().size();
    const cv::Point origin((pageSize.width - 3 * card.width) / 2, (pageSize.height - 3 * card.height) / 2);
    for (std::size_t first = 0; first < cards.size(); first += kCardsPerSheet) {
        cv::Mat page(pageSize, CV_8UC3, cv::Scalar(255, 255, 255));
        for (std::size_t i = first; i < cards.size() && i < first + kCardsPerSheet; ++i) {
            const int slot = static_cast<int>(i - first);
            const cv::Rect where(origin.x + (slot % 3) * card.width, origin.y + (slot / 3) * card.height, card.width,
                                 card.height);
            cv::Mat resized;
            if (cards[i].size() != card) cv::resize(cards[i], resized, card, 0, 0, cv::INTER_AREA);
            (resized.empty() ? cards[i] : resized).copyTo(page(where));
        }
        DrawCutMarks(page, origin, card, dpi);
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace starlume::cards
