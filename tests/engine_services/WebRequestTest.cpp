#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "TestFolder.h"
#include "engine/services/Folders.h"
#include "engine/services/WebRequest.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kBigSize = 512 * 1024;

// A loopback port nothing listens on.
int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool Finish(sl::WebRequest& request) {
    return WaitUntil([&] { return request.isDone(); });
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello world", "text/plain");
        });
        routes.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        routes.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigSize, 'b'), "application/octet-stream");
        });
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            const nlohmann::json reply = {{"method", req.method},
                                          {"body", req.body},
                                          {"contentType", req.get_header_value("Content-Type")},
                                          {"token", req.get_header_value("X-Token")}};
            res.set_content(reply.dump(), "application/json");
        };
        routes.Post("/echo", echo);
        routes.Put("/echo", echo);
        routes.Patch("/echo", echo);
        routes.Delete("/echo", echo);
        // Sends a first piece at once and the rest only when the test raises the gate.
        routes.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("first piece", 11);
                release.WaitFor(1);
                sink.write("second piece", 12);
                sink.done();
                return true;
            });
        });
        routes.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            release.WaitFor(1);
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        release.Raise(1);
        server.Stop();
        sl::Folders::SetAssetsFolder({});
    }

    Gate release;
    LoopbackServer server;
    TestFolder folder;
};

TEST_F(WebRequestTest, GetReturnsBodyCodeAndHeaders) {
    for (const char* path : {"/hello", "/redirect"}) {
        SCOPED_TRACE(path);
        auto request = sl::WebRequest::Get(server.url(path));
        request.Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.error(), "");
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_EQ(request.text(), "hello world");
        EXPECT_EQ(request.downloadedBytes(), 11u);
        EXPECT_EQ(request.progress(), 1.0f);
        EXPECT_EQ(request.responseHeader("x-REPLY"), "yes");
        EXPECT_EQ(request.responseHeaders().at("content-type"), "text/plain");
    }
}

TEST_F(WebRequestTest, ProgressClimbsToOneWhenTheLengthIsKnown) {
    auto request = sl::WebRequest::Get(server.url("/big"));
    request.Send();
    float last = 0.0f;
    bool monotonic = true;
    ASSERT_TRUE(WaitUntil([&] {
        const float now = request.progress();
        monotonic = monotonic && now >= last && now <= 1.0f;
        last = now;
        return request.isDone();
    }));
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(request.progress(), 1.0f);
    EXPECT_EQ(request.downloadedBytes(), kBigSize);
    EXPECT_EQ(request.data().size(), kBigSize);
}

TEST_F(WebRequestTest, SendsMethodBodyAndHeaders) {
    struct Case {
        sl::WebRequest request;
        std::string method, body, contentType;
    };
    Case cases[] = {
        {sl::WebRequest::Post(server.url("/echo"), R"({"a":1})"), "POST", R"({"a":1})", "application/json"},
        {sl::WebRequest::Put(server.url("/echo"), "name=moon", "text/plain"), "PUT", "name=moon", "text/plain"},
        {sl::WebRequest::Patch(server.url("/echo"), R"({"b":2})"), "PATCH", R"({"b":2})", "application/json"},
        {sl::WebRequest::Delete(server.url("/echo")), "DELETE", "", ""},
    };
    for (auto& c : cases) {
        c.request.SetHeader("X-Token", "abc");
        c.request.Send();
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(Finish(c.request));
        ASSERT_EQ(c.request.error(), "");
        const auto reply = nlohmann::json::parse(c.request.text());
        EXPECT_EQ(reply["method"], c.method);
        EXPECT_EQ(reply["body"], c.body);
        EXPECT_EQ(reply["contentType"], c.contentType);
        EXPECT_EQ(reply["token"], "abc");
    }
}

TEST_F(WebRequestTest, FailuresReportAnErrorAndACode) {
    const struct {
        std::string url;
        std::string error;
        long code;
    } cases[] = {
        {server.url("/missing"), "HTTP/1.1 404 Not Found", 404},
        {"http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello", "Cannot connect to destination host", 0},
        {server.url("/silent"), "Request timeout", 0},
        // A redirect never reaches local files.
        {server.url("/to-file"), "Unsupported protocol", 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = sl::WebRequest::Get(c.url);
        request.SetTimeout(300ms);
        request.Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(request.responseCode(), c.code);
        EXPECT_EQ(request.text().find("root:"), std::string::npos);
    }
}

TEST_F(WebRequestTest, ReadsLocalFilesAndPackagedAssets) {
    WriteTextFile(folder / "plain.txt", "from a file");
    WriteTextFile(folder / "assets/cards/full moon #1%.txt", "from an asset");
    sl::Folders::SetAssetsFolder(folder / "assets");
    const struct {
        std::string url, text, error;
        long code;
    } cases[] = {
        {"file://" + (folder / "plain.txt").string(), "from a file", "", 200},
        {"asset://cards/full%20moon%20%231%25.txt", "from an asset", "", 200},
        {"asset://cards/full moon #1%25.txt", "", "Cannot read file", 0}, // '#' ends the name
        {"file://" + (folder / "absent.txt").string(), "", "Cannot read file", 0},
        {"asset://cards", "", "Cannot read file", 0},
        {"file://" + folder.path().string(), "", "Cannot read file", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = sl::WebRequest::Get(c.url);
        request.Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(request.text(), c.text);
        EXPECT_EQ(request.responseCode(), c.code);
    }
}

TEST_F(WebRequestTest, RefusesUnsafeRequestsBeforeSending) {
    WriteTextFile(folder / "secret.txt", "secret");
    sl::Folders::SetAssetsFolder(folder / "assets");
    const struct {
        std::string url, header, error;
    } cases[] = {
        {"asset://../secret.txt", "", "Invalid asset path"},
        {"asset://cards/%2e%2e/%2E%2E/secret.txt", "", "Invalid asset path"},
        {"asset://" + (folder / "secret.txt").string(), "", "Invalid asset path"},
        {"asset://%2F" + (folder / "secret.txt").string().substr(1), "", "Invalid asset path"},
        {"asset://bad%zzescape", "", "Invalid asset path"},
        {"ftp://127.0.0.1/secret.txt", "", "Unsupported URL scheme ftp"},
        {"no scheme at all", "", "Malformed URL"},
        {server.url("/hello"), "value\r\nX-Injected: 1", "Invalid request header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = sl::WebRequest::Get(c.url);
        if (!c.header.empty()) request.SetHeader("X-Name", c.header);
        request.Send();
        EXPECT_TRUE(request.isDone());
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(request.text(), "");
    }
}

TEST_F(WebRequestTest, DownloadsToAFileOnlyWhenComplete) {
    const struct {
        std::string path;
        bool kept;
    } cases[] = {{"/big", true}, {"/missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto target = folder / ("pack-" + c.path.substr(1) + ".zip");
        auto request = sl::WebRequest::Get(server.url(c.path));
        request.SetDownloadFile(target);
        request.Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.error().empty(), c.kept);
        EXPECT_EQ(std::filesystem::exists(target), c.kept);
        if (c.kept) {
            EXPECT_EQ(std::filesystem::file_size(target), kBigSize);
        }
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
        EXPECT_EQ(request.text(), "");
    }
}

TEST_F(WebRequestTest, AbortStopsARequestInFlight) {
    const auto target = folder / "pack.zip";
    auto request = sl::WebRequest::Get(server.url("/hold"));
    request.SetDownloadFile(target);
    request.Send();
    ASSERT_TRUE(WaitUntil([&] { return request.downloadedBytes() > 0; }));
    EXPECT_TRUE(std::filesystem::exists(folder / "pack.zip.part"));
    EXPECT_EQ(request.progress(), 0.0f); // chunked: the length is unknown
    EXPECT_FALSE(request.isDone());

    request.Abort();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_EQ(request.downloadedBytes(), 11u);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(folder / "pack.zip.part"));
}

TEST_F(WebRequestTest, DestroyingARequestInFlightIsSafe) {
    auto chunks = std::make_unique<std::vector<std::string>>();
    {
        auto request = sl::WebRequest::Get(server.url("/hold"));
        request.SetChunkHandler([seen = chunks.get()](std::string_view chunk) { seen->emplace_back(chunk); });
        request.Send();
        ASSERT_TRUE(WaitUntil([&] { return request.downloadedBytes() > 0; }));
    }
    // The handler's target is gone; the server now sends more, which must go nowhere.
    chunks.reset();
    release.Raise(1);

    auto next = sl::WebRequest::Get(server.url("/hello"));
    next.Send();
    ASSERT_TRUE(Finish(next));
    EXPECT_EQ(next.text(), "hello world");
}

} // namespace
