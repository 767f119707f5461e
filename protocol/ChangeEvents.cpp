#include "protocol/ChangeEvents.h"

namespace starlume::protocol::events {

StreamEvent ChangeEvent(std::string name, std::string_view path, const nlohmann::json& data) {
    return {std::move(name), nlohmann::json{{"path", path}, {"data", data}}.dump()};
}

std::optional<Change> ParseChange(const StreamEvent& event) {
    auto data = nlohmann::json::parse(event.data, nullptr, false);
    if (!data.is_object()) return std::nullopt;
    auto path = data.find("path");
    auto value = data.find("data");
    if (path == data.end() || !path->is_string() || value == data.end()) return std::nullopt;
    return Change{path->get<std::string>(), std::move(*value)};
}

} // namespace starlume::protocol::events
