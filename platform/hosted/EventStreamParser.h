#pragma once
// Server-sent events from their lines: "event:" names the event, "data:" lines make its data
// (joined by line breaks), a blank line ends it; comments (":") and other fields are skipped.
#include <optional>
#include <string>
#include <string_view>

namespace starlume::hosted {

struct StreamEvent {
    std::string name;
    std::string data;
};

class EventStreamParser {
public:
    // Takes one line without its line break; gives the event that a blank line completes.
    std::optional<StreamEvent> Feed(std::string_view line);

private:
    StreamEvent current_;
    bool hasData_ = false;
};

}  // namespace starlume::hosted
