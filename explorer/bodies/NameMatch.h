#pragma once
// Finding a body's text entry by the body's name: the entry named exactly so wins, and only when
// there is none does the first entry whose name contains the body's name count. A plain
// "contains" search alone would give "Titan" the text of "Titania" when that one comes first.
#include <string>
#include <string_view>
#include <vector>

namespace starlume {

template <class Entry> const Entry* FindByName(const std::vector<Entry>& entries, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    for (const Entry& e : entries)
        if (std::string_view(e.name).find(name) != std::string_view::npos) return &e;
    return nullptr;
}

} // namespace starlume
