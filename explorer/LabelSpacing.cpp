#include "explorer/LabelSpacing.h"

#include <cmath>

namespace starlume {
namespace {

bool Overlap(const ScreenLabel& a, const ScreenLabel& b) {
    return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
           std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
}

} // namespace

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
