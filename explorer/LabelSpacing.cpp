#include "explorer/LabelSpacing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace starlume {
namespace {

bool Overlap(const ScreenLabel& a, const ScreenLabel& b) {
    return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
           std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
}

constexpr float kGap = 2; // between a label and its dot, and between labels
constexpr int kRings = 3;
constexpr int kLeaderSamples = 8;
constexpr float kCrossingCost = 20; // per sample of a leader line inside an earlier name

// The area two boxes share, 0 when they only touch.
float Shared(sl::Vector2 a, sl::Vector2 aHalf, sl::Vector2 b, sl::Vector2 bHalf) {
    const float w = std::min(a.x + aHalf.x, b.x + bHalf.x) - std::max(a.x - aHalf.x, b.x - bHalf.x);
    const float h = std::min(a.y + aHalf.y, b.y + bHalf.y) - std::max(a.y - aHalf.y, b.y - bHalf.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Where the box pokes out of `bounds`, as an area, so that spots inside always win.
float Outside(sl::Vector2 c, sl::Vector2 half, sl::Rect bounds) {
    const float w = 2 * half.x, h = 2 * half.y;
    const float inW = std::max(0.f, std::min(c.x + half.x, bounds.x + bounds.width) - std::max(c.x - half.x, bounds.x));
    const float inH =
        std::max(0.f, std::min(c.y + half.y, bounds.y + bounds.height) - std::max(c.y - half.y, bounds.y));
    return w * h - inW * inH;
}

// Spot k of the label around its dot: eight directions on each ring, the nearest ring first.
sl::Vector2 Spot(const DotLabel& label, float dotRadius, int k) {
    static constexpr std::array<sl::Vector2, 8> kDirections{sl::Vector2{0, 1}, {0, -1}, {1, 0},  {-1, 0}, {1, 1},
                                                            {-1, 1},           {1, -1}, {-1, -1}};
    const sl::Vector2 d = kDirections[static_cast<std::size_t>(k % 8)];
    const float ring = static_cast<float>(k / 8) * (2 * label.half.y + kGap);
    const float dx = d.x == 0 ? 0 : d.x * (dotRadius + kGap + label.half.x + (d.y == 0 ? ring : 0));
    const float dy = d.y == 0 ? 0 : d.y * (dotRadius + kGap + label.half.y + ring);
    return label.dot + sl::Vector2{dx, dy};
}

} // namespace

float MaxLabelDistance(sl::Vector2 half, float dotRadius) {
    const float ring = static_cast<float>(kRings - 1) * (2 * half.y + kGap);
    return std::hypot(dotRadius + kGap + half.x + ring, dotRadius + kGap + half.y + ring);
}

void PlaceLabelsBeside(std::span<DotLabel> labels, float dotRadius, sl::Rect bounds,
                       std::span<const sl::Rect> keepClear) {
    const sl::Vector2 dotHalf{dotRadius, dotRadius};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        DotLabel& label = labels[i];
        float best = std::numeric_limits<float>::max();
        for (int k = 0; k < 8 * kRings && best > 0; ++k) {
            const sl::Vector2 at = Spot(label, dotRadius, k);
            float cost = Outside(at, label.half, bounds) * 4;
            for (std::size_t j = 0; j < i; ++j)
                cost += Shared(at, label.half + sl::Vector2{kGap, kGap} * 0.5f, labels[j].centre,
                               labels[j].half + sl::Vector2{kGap, kGap} * 0.5f);
            for (const DotLabel& other : labels) cost += Shared(at, label.half, other.dot, dotHalf);
            for (const sl::Rect& r : keepClear) cost += Shared(at, label.half, r.center(), r.size() * 0.5f);
            // A spot off the first ring needs a line to its dot: better one that crosses no name.
            if (k >= 8)
                for (int step = 1; step < kLeaderSamples; ++step) {
                    const sl::Vector2 p =
                        sl::Vector2::LerpUnclamped(label.dot, at, static_cast<float>(step) / kLeaderSamples);
                    for (std::size_t j = 0; j < i; ++j)
                        if (Shared(p, {1, 1}, labels[j].centre, labels[j].half) > 0) cost += kCrossingCost;
                }
            if (cost < best) {
                best = cost;
                label.centre = at;
                label.leader = k >= 8;
            }
        }
    }
}

void SpreadLabels(std::span<ScreenLabel> labels) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ScreenLabel& label = labels[i];
        if (!label.shown) continue;
        // Moving above one label can land on another placed before: look again from the start,
        // at most once per earlier label, since each move goes up past one of them.
        for (std::size_t pass = 0; pass <= i; ++pass) {
            bool moved = false;
            for (std::size_t j = 0; j < i; ++j) {
                const ScreenLabel& earlier = labels[j];
                if (!earlier.shown || !Overlap(label, earlier)) continue;
                label.centre.y = earlier.centre.y + earlier.half.y + label.half.y; // y grows upwards
                moved = true;
            }
            if (!moved) break;
        }
    }
}

} // namespace starlume
