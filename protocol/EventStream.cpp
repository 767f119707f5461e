#include "protocol/EventStream.h"

namespace starlume::protocol {

std::string FormatStreamEvent(const StreamEvent& event) {
    return "event: " + event.name + "\ndata: " + event.data + "\n\n";
}

std::optional<StreamEvent> EventStreamParser::Feed(std::string_view line) {
    if (line.empty()) {
        if (current_.name.empty() && !hasData_) return std::nullopt;
        StreamEvent event = std::move(current_);
        if (event.name.empty()) event.name = "message";
        current_ = {};
        hasData_ = false;
        return event;
    }
    if (line.front() == ':') return std::nullopt;
    const auto colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (value.starts_with(' ')) value.remove_prefix(1);
    if (field == "event") {
        current_.name = value;
    } else if (field == "data") {
        if (hasData_) current_.data += '\n';
        current_.data += value;
        hasData_ = true;
    }
    return std::nullopt;
}

} // namespace starlume::protocol
