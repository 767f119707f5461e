// The embedded default: with no --server the application serves its own data folder on
// loopback; a second instance uses the first one's server; --server is taken as given.
#include "HostedFixture.h"
#include "app/embedded/ServerChoice.h"

namespace starlume::hosted::testing {
namespace {

TEST(ServerChoice, WithoutAServerTheEmbeddedOneServesTheDataFolder) {
    sl::TestWorld world;
    ScratchFolder data;
    auto first = embedded::ChooseServer("", data.path());
    ASSERT_TRUE(first.embedded);
    EXPECT_TRUE(first.error.empty());
    EXPECT_TRUE(first.config.baseUrl.starts_with("http://127.0.0.1:")) << first.config.baseUrl;
    EXPECT_TRUE(std::filesystem::exists(embedded::EmbeddedServerFolder(data.path()) / "starlume.db"));

    {
        HostedServices services(first.config, data.path());
        auto signUp = services.auth().CreateUserWithEmailAndPassword("ann@example.com", "Secret123");
        ASSERT_TRUE(Await(world, signUp, std::chrono::seconds(20)));
        EXPECT_TRUE(signUp->isCompleted()) << signUp->error().code;
    }

    // A second instance on the same folder cannot serve it, so it talks to the first one's
    // server, and the saved sign-in holds for both.
    auto second = embedded::ChooseServer("", data.path());
    EXPECT_FALSE(second.embedded);
    EXPECT_EQ(second.config.baseUrl, first.config.baseUrl);
    HostedServices again(second.config, data.path());
    EXPECT_TRUE(again.auth().isSignedIn());
}

TEST(ServerChoice, AGivenServerIsUsedAsItIs) {
    ScratchFolder data;
    auto given = embedded::ChooseServer("https://accounts.example.org/", data.path());
    EXPECT_FALSE(given.embedded);
    EXPECT_TRUE(given.error.empty());
    EXPECT_EQ(given.config.baseUrl, "https://accounts.example.org");
    EXPECT_EQ(given.config.Host(), "accounts.example.org");
    EXPECT_FALSE(std::filesystem::exists(embedded::EmbeddedServerFolder(data.path())));

    for (const char* wrong : {"ftp://example.org", "example.org", "http://"}) {
        auto refused = embedded::ChooseServer(wrong, data.path());
        EXPECT_FALSE(refused.error.empty()) << wrong;
        EXPECT_FALSE(refused.config.usable()) << wrong;
    }
}

} // namespace
} // namespace starlume::hosted::testing
