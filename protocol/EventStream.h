#pragma once
// The text form of server-sent events. Written: "event: NAME", "data: DATA" and a blank line.
// Read: "event:" names the event, "data:" lines make its data (joined by line breaks), a blank
// line ends it; comments (":") and other fields are skipped, and an event without a name is a
// "message".
#include <optional>
#include <string>
#include <string_view>

namespace starlume::protocol {

inline constexpr char kEventStreamMediaType[] = "text/event-stream";

struct StreamEvent {
    std::string name;
    std::string data; // one line
};

std::string FormatStreamEvent(const StreamEvent& event);

class EventStreamParser {
public:
    // Takes one line without its line break; gives the event that a blank line completes.
    std::optional<StreamEvent> Feed(std::string_view line);

private:
    StreamEvent current_;
    bool hasData_ = false;
};

} // namespace starlume::protocol
