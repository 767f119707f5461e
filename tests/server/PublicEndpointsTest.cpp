// The e-mail lookup and the files folder.
#include <gtest/gtest.h>

#include <fstream>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

class PublicEndpoints : public ::testing::Test {
protected:
    ScratchFolder folder;
    TestServer server{folder.Path()};

    httplib::Result Get(const std::string& target, const httplib::Headers& headers = {}) {
        return server.Client()->Get(target, headers);
    }
};

TEST_F(PublicEndpoints, EmailLookupComparesAddressesWithDotsWrittenAsDot) {
    server.SignUp("Ann.Lee+stars@Example.co.uk");
    struct Case {
        const char* query;
        const char* answer;
    };
    const Case cases[] = {
        {"app=rinz&email=Anndotlee+stars@exampledotcodotuk", "Email already registered"},
        {"app=tova&email=anndotlee%2Bstars@EXAMPLEdotcodotuk", "Email already registered"},
        {"app=rinz&email=anndotlee@exampledotcodotuk", "Create new account"},
        {"app=rinz&email=annlee+stars@exampledotcodotuk", "Create new account"},
    };
    for (const auto& c : cases) {
        auto result = Get(std::string("/searchEmails?") + c.query);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.answer) << c.query;
    }
    auto missing = Get("/searchEmails?email=x@ydotcom");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
}

TEST_F(PublicEndpoints, EmailLookupsAreLimitedPerClientWithoutChangingTheirAnswers) {
    server.SignUp("ann@example.com");
    auto lookup = [&](const std::string& client) {
        RawConnection connection(server.Port(), client);
        connection.Send(
            RawRequest("GET", "/searchEmails?app=rinz&email=ann@exampledotcom", "", "Connection: close\r\n"));
        return connection.ReadUntilClosed();
    };
    // The fast settings allow eight at once.
    for (int i = 0; i < 8; ++i) {
        std::string answer = lookup("127.0.0.4");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
        EXPECT_TRUE(answer.ends_with("Email already registered")) << answer;
    }
    EXPECT_TRUE(lookup("127.0.0.4").starts_with("HTTP/1.1 429"));
    EXPECT_TRUE(lookup("127.0.0.5").ends_with("Email already registered"));
}

TEST_F(PublicEndpoints, FilesAreServedWithTheirLengthAndNothingOutsideTheFolder) {
    std::string content(100000, 'z');
    std::ofstream(folder.Path() / "files" / "Probes.zip", std::ios::binary) << content;
    std::ofstream(folder.Path() / "secret.txt") << "not for you";
    std::filesystem::create_symlink(folder.Path() / "secret.txt", folder.Path() / "files" / "link.txt");

    auto archive = Get("/files/Probes.zip");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->status, 200);
    EXPECT_EQ(archive->get_header_value("Content-Length"), std::to_string(content.size()));
    EXPECT_EQ(archive->get_header_value("Content-Type"), "application/zip");
    EXPECT_EQ(archive->body, content);

    const char* refused[] = {
        "/files/../secret.txt", "/files/%2E%2E/secret.txt", "/files/..%2Fsecret.txt", "/files/link.txt",
        "/files/missing.zip",   "/files/.hidden",           "/files/sub/Probes.zip",  "/files/%2Fetc%2Fpasswd",
    };
    for (const char* target : refused) {
        auto result = Get(target);
        ASSERT_TRUE(result) << target;
        EXPECT_EQ(result->status, 404) << target;
        EXPECT_EQ(result->body.find("not for you"), std::string::npos) << target;
    }
}

// A cut download asks for the rest; the answers a client relies on to resume safely.
TEST_F(PublicEndpoints, FileRangesResumeAndARangePastTheEndIsRefused) {
    std::string content;
    for (int i = 0; i < 1000; ++i) content += static_cast<char>('a' + i % 26);
    std::ofstream(folder.Path() / "files" / "Comets.zip", std::ios::binary) << content;
    auto whole = Get("/files/Comets.zip");
    ASSERT_TRUE(whole);
    const std::string tag = whole->get_header_value("ETag");
    EXPECT_FALSE(tag.empty());
    EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");

    struct Case {
        std::string range, ifRange;
        int status;
        std::string body, contentRange;
    };
    const Case cases[] = {
        {"bytes=990-", "", 206, content.substr(990), "bytes 990-999/1000"},
        {"bytes=10-19", "", 206, content.substr(10, 10), "bytes 10-19/1000"},
        {"bytes=-5", "", 206, content.substr(995), "bytes 995-999/1000"},
        {"bytes=990-", tag, 206, content.substr(990), "bytes 990-999/1000"},
        {"bytes=990-", "\"stale\"", 200, content, ""}, // the file changed: all of it again
        {"bytes=1000-", "", 416, "", "bytes */1000"},
        {"bytes=5000-", "", 416, "", "bytes */1000"},
        {"bytes=1-2,5-6", "", 200, content, ""},
        {"pages=1-2", "", 200, content, ""},
    };
    for (const Case& c : cases) {
        httplib::Headers headers{{"Range", c.range}};
        if (!c.ifRange.empty()) headers.emplace("If-Range", c.ifRange);
        auto result = Get("/files/Comets.zip", headers);
        ASSERT_TRUE(result) << c.range;
        EXPECT_EQ(result->status, c.status) << c.range;
        EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange) << c.range;
        if (c.status != 416) {
            EXPECT_EQ(result->body, c.body) << c.range;
        }
    }
}

// A file far larger than what the socket takes at once goes out in many pieces; each byte in
// its place, for the whole file and for a range that starts inside a piece.
TEST_F(PublicEndpoints, ALargeFileArrivesWholeAndFromAnOffset) {
    std::string content(24u << 20, '\0');
    std::uint32_t state = 12345;
    for (auto& c : content) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    std::ofstream(folder.Path() / "files" / "Large.zip", std::ios::binary) << content;
    const std::size_t from = (9u << 20) + 123;
    for (const std::string& range : {std::string(), "bytes=" + std::to_string(from) + "-"}) {
        httplib::Headers headers;
        if (!range.empty()) headers.emplace("Range", range);
        auto result = Get("/files/Large.zip", headers);
        ASSERT_TRUE(result) << range;
        const std::string expected = range.empty() ? content : content.substr(from);
        EXPECT_EQ(result->status, range.empty() ? 200 : 206) << range;
        EXPECT_EQ(result->body.size(), expected.size()) << range;
        EXPECT_TRUE(result->body == expected) << range;
    }
}

} // namespace
} // namespace starlume::server::testing
