// The text form of server-sent events: what the server writes is what the client reads back.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/EventStream.h"

namespace starlume::protocol {
namespace {

std::vector<StreamEvent> Read(const std::vector<std::string>& lines) {
    EventStreamParser parser;
    std::vector<StreamEvent> events;
    for (const auto& line : lines)
        if (auto event = parser.Feed(line)) events.push_back(*event);
    return events;
}

TEST(EventStream, BlankLinesEndEventsAndOtherLinesAreFields) {
    auto events = Read({": a comment", "event: put", "data: {\"path\":\"/\",", "data: \"data\":1}", "id: 7", "", "",
                        "event:keep-alive", "data:null", "", "data: plain", "", "event: ping", "retry: 5", ""});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "put");
    EXPECT_EQ(events[0].data, "{\"path\":\"/\",\n\"data\":1}");
    EXPECT_EQ(events[1].name, "keep-alive");
    EXPECT_EQ(events[1].data, "null");
    EXPECT_EQ(events[2].name, "message");
    EXPECT_EQ(events[2].data, "plain");
    EXPECT_EQ(events[3].name, "ping");
    EXPECT_EQ(events[3].data, "");
}

TEST(EventStream, FormattedEventsReadBackAsThemselves) {
    const std::vector<StreamEvent> sent = {
        {"put", R"({"path":"/","data":{"a":1}})"}, {"keep-alive", "null"}, {"auth_revoked", "\"no longer valid\""}};
    std::string text;
    for (const auto& event : sent) text += FormatStreamEvent(event);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    auto received = Read(lines);
    ASSERT_EQ(received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(received[i].name, sent[i].name);
        EXPECT_EQ(received[i].data, sent[i].data);
    }
}

} // namespace
} // namespace starlume::protocol
