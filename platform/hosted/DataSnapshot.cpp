#include "platform/hosted/DataSnapshot.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/hosted/DatabasePath.h"

namespace starlume::hosted {
namespace {

std::optional<std::int32_t> IntegerKey(const std::string& key) {
    if (key.empty() || (key.size() > 1 && key[0] == '0') || key == "-" || key.starts_with("-0")) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

} // namespace

bool KeyLess(const std::string& a, const std::string& b) {
    const auto ia = IntegerKey(a);
    const auto ib = IntegerKey(b);
    if (ia && ib) return *ia < *ib;
    if (ia || ib) return ia.has_value();
    return a < b;
}

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> out;
    if (value_.is_object()) {
        for (const auto& [key, child] : value_.items()) out.emplace_back(key, child);
        std::sort(out.begin(), out.end(),
                  [](const DataSnapshot& a, const DataSnapshot& b) { return KeyLess(a.key_, b.key_); });
    } else if (value_.is_array()) {
        for (std::size_t i = 0; i < value_.size(); ++i)
            if (!value_[i].is_null()) out.emplace_back(std::to_string(i), value_[i]);
    }
    return out;
}

std::size_t DataSnapshot::childrenCount() const {
    if (value_.is_object()) return value_.size();
    if (value_.is_array())
        return static_cast<std::size_t>(
            std::count_if(value_.begin(), value_.end(), [](const auto& v) { return !v.is_null(); }));
    return 0;
}

DataSnapshot DataSnapshot::Child(std::string_view path) const {
    const auto keys = protocol::ParsePath(path).keys;
    const nlohmann::json* node = &value_;
    for (const auto& key : keys) {
        if (node->is_object()) {
            auto found = node->find(key);
            if (found == node->end()) return {keys.back(), nullptr};
            node = &*found;
        } else if (node->is_array()) {
            std::size_t index = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (ec != std::errc() || end != key.data() + key.size() || index >= node->size())
                return {keys.back(), nullptr};
            node = &(*node)[index];
        } else {
            return {keys.back(), nullptr};
        }
    }
    return {keys.empty() ? key_ : keys.back(), *node};
}

} // namespace starlume::hosted
