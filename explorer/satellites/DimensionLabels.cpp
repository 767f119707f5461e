#include "explorer/satellites/DimensionLabels.h"

#include <cstdio>

namespace starlume {

std::string DimensionLabel(float metres, MeasurementUnit unit, std::size_t dimension) {
    const bool feet = unit == MeasurementUnit::Feet;
    const float value = feet ? metres * 3.28f : metres;
    std::string text = "\n";
    if (value > 0) {
        char number[32];
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
        text = std::string(number) + (feet ? " ft" : " m");
    }
    if (dimension == 0) return text + "\n<#FF003DC8>WIDTH";
    if (dimension == 1) return text + "\n<#00FF64C8>DEPTH";
    return text + "\n<#8BF5FFC8>HEIGHT";
}

} // namespace starlume
