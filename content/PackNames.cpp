#include "content/PackNames.h"

#include <cctype>

namespace starlume::packs {

bool IsPackKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::string HolderCategoryFor(std::string_view key) {
    std::string category(key);
    if (!category.empty()) category[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(category[0])));
    return category;
}

} // namespace starlume::packs
