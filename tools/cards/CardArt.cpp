#include "tools/cards/CardArt.h"

#include "tools/cards/BodyPicture.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace starlume::cards {
namespace {

std::uint64_t NameSeed(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Dark or bright, rarely in between: colours of equal grey level would vanish for the tracker,
// which sees the card in grey.
cv::Scalar RandomColour(cv::RNG& rng) {
    const int base = rng.uniform(0, 2) ? rng.uniform(0, 70) : rng.uniform(185, 256);
    auto channel = [&] { return std::clamp(base + rng.uniform(-70, 71), 0, 255); };
    return cv::Scalar(channel(), channel(), channel());
}

cv::Point RandomPoint(cv::RNG& rng, cv::Size size) { return {rng.uniform(0, size.width), rng.uniform(0, size.height)}; }

// Shapes at every scale, from blocks a fifth of the card wide down to specks, so that the tracker
// finds corners whether the card fills the frame or covers a few percent of it. Sizes are in
// units of the card width so the texture is the same at any dpi.
void DrawTexture(cv::Mat& card, cv::RNG& rng) {
    const cv::Size size = card.size();
    const double unit = size.width / 744.0;
    auto scaled = [&](int a, int b) { return std::max(1, int(rng.uniform(a, b) * unit)); };
    for (int i = 0; i < 45; ++i) {
        std::vector<cv::Point> polygon;
        const cv::Point centre = RandomPoint(rng, size);
        const int corners = rng.uniform(3, 7);
        const int reach = scaled(40, 170);
        for (int k = 0; k < corners; ++k)
            polygon.push_back(centre + cv::Point(rng.uniform(-reach, reach), rng.uniform(-reach, reach)));
        cv::fillPoly(card, std::vector<std::vector<cv::Point>>{polygon}, RandomColour(rng), cv::LINE_AA);
    }
    for (int i = 0; i < 90; ++i) {
        cv::circle(card, RandomPoint(rng, size), scaled(8, 60), RandomColour(rng),
                   rng.uniform(0, 2) ? cv::FILLED : scaled(2, 8), cv::LINE_AA);
    }
    for (int i = 0; i < 110; ++i) {
        std::vector<cv::Point> line{RandomPoint(rng, size)};
        const int segments = rng.uniform(2, 6);
        for (int k = 0; k < segments; ++k)
            line.push_back(line.back() + cv::Point(scaled(-120, 120), scaled(-120, 120)));
        cv::polylines(card, line, false, RandomColour(rng), scaled(2, 9), cv::LINE_AA);
    }
    for (int i = 0; i < 140; ++i) {
        const cv::Point corner = RandomPoint(rng, size);
        cv::rectangle(card, cv::Rect(corner, cv::Size(scaled(6, 40), scaled(6, 40))), RandomColour(rng), cv::FILLED);
    }
    for (int i = 0; i < 900; ++i) {
        cv::circle(card, RandomPoint(rng, size), scaled(1, 4), cv::Scalar::all(rng.uniform(120, 256)), cv::FILLED);
    }
}

void DrawName(cv::Mat& card, const std::string& name, const std::string& kind, cv::Rect banner) {
    cv::rectangle(card, banner, cv::Scalar(20, 15, 10), cv::FILLED);
    cv::rectangle(card, banner, cv::Scalar(230, 230, 230), std::max(2, banner.height / 40));
    const int font = cv::FONT_HERSHEY_DUPLEX;
    const int thickness = std::max(1, banner.height / 22);
    int baseline = 0;
    const cv::Size unit = cv::getTextSize(name, font, 1.0, thickness, &baseline);
    const double scale =
        std::min(0.85 * banner.width / std::max(1, unit.width), 0.5 * banner.height / std::max(1, unit.height));
    const cv::Size text = cv::getTextSize(name, font, scale, thickness, &baseline);
    cv::putText(card, name, cv::Point(banner.x + (banner.width - text.width) / 2, banner.y + banner.height * 6 / 10),
                font, scale, cv::Scalar(255, 255, 255), thickness, cv::LINE_AA);
    if (!kind.empty()) {
        // The line under the name (the kind, or the key figures) shrinks to fit the banner.
        const cv::Size unitKind = cv::getTextSize(kind, cv::FONT_HERSHEY_SIMPLEX, 1.0, 1, &baseline);
        const double kindScale = std::min(scale * 0.45, 0.92 * banner.width / std::max(1, unitKind.width));
        const cv::Size kindText = cv::getTextSize(kind, cv::FONT_HERSHEY_SIMPLEX, kindScale, 1, &baseline);
        cv::putText(
            card, kind, cv::Point(banner.x + (banner.width - kindText.width) / 2, banner.y + banner.height * 9 / 10),
            cv::FONT_HERSHEY_SIMPLEX, kindScale, cv::Scalar(190, 210, 230), std::max(1, thickness / 2), cv::LINE_AA);
    }
}

} // namespace

cv::Size CardPixelSize(int dpi) {
    return {static_cast<int>(std::lround(kCardWidthMm / 25.4 * dpi)),
            static_cast<int>(std::lround(kCardHeightMm / 25.4 * dpi))};
}

cv::Mat RenderCardDesign(const std::string& name, const std::string& kind, int dpi, const CardFacts& facts) {
    const cv::Size size = CardPixelSize(dpi);
    cv::RNG rng(NameSeed(name + "\n" + kind));
    cv::Mat card(size, CV_8UC3, cv::Scalar(rng.uniform(20, 90), rng.uniform(10, 60), rng.uniform(10, 60)));
    DrawTexture(card, rng);

    // The picture leaves most of the card to the texture: the tracker needs features everywhere
    // on the card, not only around a smooth disc.
    const int side = size.width * 62 / 100;
    const cv::Rect picture((size.width - side) / 2, size.height * 34 / 100 - side / 2, side, side);
    const cv::Point centre(picture.x + side / 2, picture.y + side / 2);
    // The texture shows through the picture's sky at half strength: the body stays readable and
    // the tracker keeps features there.
    cv::Mat sky = cv::Mat::zeros(card.size(), CV_8U);
    cv::circle(sky, centre, side / 2, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
    cv::Mat dimmed;
    cv::addWeighted(card, 0.45, cv::Mat(card.size(), card.type(), cv::Scalar(30, 12, 8)), 0.55, 0, dimmed);
    dimmed.copyTo(card, sky);
    cv::circle(card, centre, side / 2, cv::Scalar(245, 245, 245), std::max(2, side / 80), cv::LINE_AA);
    DrawBodyPicture(card, picture, name, kind, facts, rng);

    const cv::Rect banner(size.width / 9, size.height * 73 / 100, size.width * 7 / 9, size.height * 15 / 100);
    DrawName(card, name, facts.figures.empty() ? kind : facts.figures, banner);
    // A white print border, like a trading card.
    cv::rectangle(card, cv::Rect(0, 0, size.width, size.height), cv::Scalar(245, 245, 245),
                  std::max(4, size.width / 60));
    return card;
}

} // namespace starlume::cards
