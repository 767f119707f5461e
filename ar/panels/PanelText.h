#pragma once
// Small helpers of the panel and page fillers.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/Graphic.h"

namespace starlume {

inline void SetText(const sl::Ref<sl::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

inline std::string UpperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace starlume
