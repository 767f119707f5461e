#include "catalogue/RecordText.h"

#include <algorithm>
#include <cctype>

namespace starlume {

std::string UpperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace starlume
