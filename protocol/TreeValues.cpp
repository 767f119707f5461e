#include "protocol/TreeValues.h"

#include <charconv>

#include "protocol/Keys.h"
#include "protocol/Utf8.h"

namespace starlume::protocol {
namespace {

using Json = nlohmann::json;

bool ParseIndex(const std::string& key, std::size_t& index) {
    if (key.empty() || (key.size() > 1 && key[0] == '0') || key.size() > 9) return false;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && end == key.data() + key.size();
}

} // namespace

std::optional<std::string> ValueProblem(const Json& value, std::size_t depth) {
    if (value.is_discarded()) return "Invalid data; couldn't parse JSON object.";
    if (value.is_string() && !IsValidUtf8(value.get_ref<const std::string&>()))
        return "Invalid data; text is not valid UTF-8.";
    if (!value.is_object() && !value.is_array()) return std::nullopt;
    if (depth >= kMaxDepth) return "Invalid data; nested deeper than 31 keys.";
    for (const auto& [key, child] : value.items()) {
        if (value.is_object())
            if (auto problem = KeyProblem(key)) return "Invalid data; " + *problem + ".";
        if (auto problem = ValueProblem(child, depth + 1)) return problem;
    }
    return std::nullopt;
}

Json NormalizedForTree(const Json& value) {
    if (!value.is_object() && !value.is_array()) return value;
    Json result = Json::object();
    auto add = [&](const std::string& key, const Json& child) {
        Json normalized = NormalizedForTree(child);
        if (!normalized.is_null()) result[key] = std::move(normalized);
    };
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) add(std::to_string(i), value[i]);
    } else {
        for (const auto& [key, child] : value.items()) add(key, child);
    }
    return result.empty() ? Json() : result;
}

Json RestoreArrays(Json value) {
    if (!value.is_object()) return value;
    std::size_t maxIndex = 0;
    bool allIndices = !value.empty();
    for (auto& [key, child] : value.items()) {
        child = RestoreArrays(std::move(child));
        std::size_t index = 0;
        if (!ParseIndex(key, index)) allIndices = false;
        else if (index > maxIndex) maxIndex = index;
    }
    if (!allIndices || value.size() * 2 <= maxIndex + 1) return value;
    Json array = Json::array();
    for (std::size_t i = 0; i <= maxIndex; ++i) {
        auto it = value.find(std::to_string(i));
        array.push_back(it == value.end() ? Json() : *it);
    }
    return array;
}

} // namespace starlume::protocol
