#include "app/frontend/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace starlume::frontend {
namespace {

void Rectangle(float x0, float y0, float x1, float y1, std::vector<sl::Vector2>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from `p` (inside or on the unit square) leaves the square.
sl::Vector2 ExitPoint(sl::Vector2 p, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.f;
    sl::Vector2 d{std::cos(a), std::sin(a)};
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
    return {std::clamp(p.x + d.x * t, 0.f, 1.f), std::clamp(p.y + d.y * t, 0.f, 1.f)};
}

struct RadialLayout {
    sl::Vector2 pivot;
    float clockwiseStart; // degrees, counter-clockwise from +x
    float sweep;
};

RadialLayout LayoutOf(sl::FillMethod method, int origin) {
    origin = ((origin % 4) + 4) % 4;
    if (method == sl::FillMethod::Radial360) {
        constexpr float starts[] = {-90, 0, 90, 180}; // bottom, right, top, left
        return {{0.5f, 0.5f}, starts[origin], 360};
    }
    if (method == sl::FillMethod::Radial180) {
        constexpr sl::Vector2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}; // bottom, left, top, right
        constexpr float starts[] = {180, 90, 0, -90};
        return {pivots[origin], starts[origin], 180};
    }
    constexpr sl::Vector2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; // the four corners
    constexpr float starts[] = {90, 0, -90, 180};
    return {pivots[origin], starts[origin], 90};
}

void Radial(sl::FillMethod method, float amount, int origin, bool clockwise, std::vector<sl::Vector2>& out) {
    RadialLayout l = LayoutOf(method, origin);
    float sign = clockwise ? -1.f : 1.f;
    // Partial sweeps of 90 and 180 fill from the other end when counter-clockwise.
    float start = clockwise || l.sweep == 360 ? l.clockwiseStart : l.clockwiseStart - l.sweep;
    float extent = l.sweep * amount;
    // Sweep positions of the start, the corners passed on the way (so edges stay straight), the end.
    float steps[6] = {0};
    std::size_t n = 1;
    const sl::Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (sl::Vector2 c : corners) {
        sl::Vector2 d = c - l.pivot;
        if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
        float k = std::fmod(sign * (a - start), 360.f);
        if (k < 0) k += 360;
        if (k > 1e-4f && k < extent - 1e-4f && n < 5) steps[n++] = k;
    }
    steps[n++] = extent;
    for (std::size_t i = 1; i < n; ++i) // insertion sort of a handful of values
        for (std::size_t j = i; j > 0 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        sl::Vector2 a = ExitPoint(l.pivot, start + sign * steps[i]);
        sl::Vector2 b = ExitPoint(l.pivot, start + sign * steps[i + 1]);
        out.insert(out.end(), {l.pivot, a, b});
    }
}

} // namespace

void FillTriangles(sl::FillMethod method, float amount, int origin, bool clockwise, std::vector<sl::Vector2>& out) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    switch (method) {
    case sl::FillMethod::Horizontal:
        if (origin == 1) Rectangle(1 - amount, 0, 1, 1, out);
        else Rectangle(0, 0, amount, 1, out);
        return;
    case sl::FillMethod::Vertical:
        if (origin == 1) Rectangle(0, 1 - amount, 1, 1, out);
        else Rectangle(0, 0, 1, amount, out);
        return;
    default: Radial(method, amount, origin, clockwise, out);
    }
}

} // namespace starlume::frontend
