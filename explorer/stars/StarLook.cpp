#include "explorer/stars/StarLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace starlume::star_look {

std::optional<float> FirstNumber(std::string_view text) {
    constexpr std::string_view kMinus = "\xE2\x88\x92"; // U+2212, as the records write it
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    const bool negative = (i >= 1 && text[i - 1] == '-') || (i >= 3 && text.substr(i - 3, 3) == kMinus);
    double value = 0, scale = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (scale > 0) value += (c - '0') * (scale /= 10);
            else value = value * 10 + (c - '0');
        } else if (c == ',' && scale == 0 && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            continue; // a thousands separator
        } else if (c == '.' && scale == 0 && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            scale = 1;
        } else {
            break;
        }
    }
    return static_cast<float>(negative ? -value : value);
}

sl::Color ColourOfTemperature(float kelvin) {
    // A fit of the black-body colour in sRGB over 1,000 to 40,000 K (Tanner Helland's form).
    const float t = std::clamp(kelvin, 1000.f, 40000.f) / 100.f;
    float r = 255, g, b;
    if (t <= 66) {
        g = 99.4708025861f * std::log(t) - 161.1195681661f;
        b = t <= 19 ? 0 : 138.5177312231f * std::log(t - 10) - 305.0447927307f;
    } else {
        r = 329.698727446f * std::pow(t - 60, -0.1332047592f);
        g = 288.1221695283f * std::pow(t - 60, -0.0755148492f);
        b = 255;
    }
    auto unit = [](float v) { return std::clamp(v, 0.f, 255.f) / 255.f; };
    return {unit(r), unit(g), unit(b), 1};
}

float DisplayRadius(float solarRadii, float sunRadius) {
    const float r = std::max(solarRadii, 0.01f);
    // Each factor of ten in radius adds the Sun's size again; never below a fifth of the Sun.
    return sunRadius * std::max(0.2f, 1 + std::log10(r));
}

} // namespace starlume::star_look
