#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "engine/services/WebRequest.h"

namespace {

const std::vector<std::string> kEvents = {
    "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\n\n",
    "event: keep-alive\ndata: null\n\n",
    "event: patch\r\ndata: {\"path\":\"/a\",\"data\":2}\r\n\r\n",
};

// Streams server-sent events to clients that ask for them; each event after the first waits
// until the test saw the previous one, so receiving them proves they arrive while streaming.
class WebStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/events", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Accept") != "text/event-stream") {
                res.status = 406;
                return;
            }
            res.set_chunked_content_provider("text/event-stream", [this](size_t, httplib::DataSink& sink) {
                const int next = sent++;
                if (next > 0 && !seen.WaitFor(next)) return false;
                sink.write(kEvents[next].data(), kEvents[next].size());
                if (next + 1 == static_cast<int>(kEvents.size())) sink.done();
                return true;
            });
        });
        server.Start();
    }
    void TearDown() override {
        seen.Raise(100);
        server.Stop();
    }

    int sent = 0;
    Gate seen;
    LoopbackServer server;
};

TEST_F(WebStreamTest, LinesArriveInOrderWhileTheStreamIsOpen) {
    auto request = sl::WebRequest::Get(server.url("/events"));
    request.SetHeader("Accept", "text/event-stream");
    request.SetLineStream(true);
    std::mutex chunkMutex;
    std::string chunks;
    request.SetChunkHandler([&](std::string_view chunk) {
        std::lock_guard lock(chunkMutex);
        chunks.append(chunk);
    });
    request.Send();

    std::vector<std::string> lines;
    int events = 0;
    ASSERT_TRUE(WaitUntil([&] {
        // Done is read before the lines are taken: the last lines are queued before the request
        // reports done, so none can slip in between.
        const bool done = request.isDone();
        for (auto& line : request.TakeLines()) {
            if (line.empty()) seen.Raise(++events);
            lines.push_back(std::move(line));
        }
        return done;
    }));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.responseHeader("Content-Type"), "text/event-stream");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"event: put", R"(data: {"path":"/","data":{"a":1}})", "", "event: keep-alive",
                                        "data: null", "", "event: patch", R"(data: {"path":"/a","data":2})", ""}));
    EXPECT_EQ(request.text(), ""); // a line stream is not kept in memory
    std::lock_guard lock(chunkMutex);
    EXPECT_EQ(chunks, kEvents[0] + kEvents[1] + kEvents[2]);
}

} // namespace
