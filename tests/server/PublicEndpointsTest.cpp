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

    httplib::Result Get(const std::string& target) { return server.Client()->Get(target); }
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

} // namespace
} // namespace starlume::server::testing
