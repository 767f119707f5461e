// The app against a deployment of two servers on one PostgreSQL store: a user signs in through
// the side panel on one server while the admin command sends a notification through the other,
// and the notification appears in the inbox.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/AdminCommands.h"
#include "server/Server.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/PostgresCluster.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using starlume::server::Server;
using starlume::server::ServerOptions;

struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "starlume_shared_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

ServerOptions OptionsOn(const fs::path& folder, const starlume::server::PgSettings& store) {
    ServerOptions options;
    options.dataFolder = folder;
    options.passwordHashCost = starlume::server::PasswordHashCost::Minimum();
    options.sharedStore = store;
    return options;
}

TEST(SharedStoreScript, SignedInOnOneServerTheInboxHearsANotificationSentThroughAnother) {
    starlume::testing::PostgresCluster cluster;
    if (!cluster.Available()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster.Problem();
    const auto store = cluster.NewDatabase();
    ScratchFolder folderA, folderB;
    Server a, b;
    a.Start(OptionsOn(folderA.path, store));
    b.Start(OptionsOn(folderB.path, store));
    httplib::Client toA(a.Url());
    auto signUp =
        toA.Post("/v1/accounts:signUp", R"({"email": "ann@example.com", "password": "Stars2026"})", "application/json");
    ASSERT_TRUE(signUp);
    ASSERT_EQ(signUp->status, 200);
    const std::string uid = Json::parse(signUp->body)["localId"];

    const std::string panel = "Main Menu/ShellCanvas/SidePanel/AccountSection/AccountMain/";
    const std::string signIn = "Main Menu/ShellCanvas/SidePanel/AccountSubpanel/SignInAccountPanel/";
    const std::string script = R"([
      {"load": "Main Menu"},
      {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
      {"tap": "Main Menu/ShellCanvas/Burger button"},
      {"seconds": 0.8},
      {"tap": ")" + panel + R"(LoggedOutPanel/OpenSignInButton"},
      {"type": ")" + signIn + R"(EmailField", "text": "ann@example.com"},
      {"type": ")" + signIn + R"(PasswordField", "text": "Stars2026"},
      {"tap": ")" + signIn + R"(SignInButton"},
      {"wait_until": "Main Menu/DialogCanvas/AlertBox/Window/Message", "prop": "text",
       "equals": "SIGN IN SUCCESSFUL", "timeout": 30},
      {"wait_until": "type:AccountNotifications", "field": "AccountNotifications.unreadCount", "equals": 1,
       "timeout": 30},
      {"expect": "type:NotificationMessage", "field": "NotificationMessage.bodyString", "equals": "Look north."}
    ])";
    starlume::testing::SessionResult result{};
    std::thread session(
        [&] { result = starlume::testing::RunHeadlessScript(script, "shared_store", "--server '" + a.Url() + "'"); });

    // The sign-in writes the user's e-mail into the record; once server B has it, the session is in.
    httplib::Client toB(b.Url());
    const std::string admin = "?auth=" + [&] {
        std::ifstream in(folderB.path / "admin.token");
        std::string token;
        std::getline(in, token);
        return token;
    }();
    bool signedIn = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    httplib::Headers stream{{"Accept", "text/event-stream"}};
    toB.set_read_timeout(60);
    toB.Get("/users/" + uid + "/email.json" + admin, stream, [&](const char* data, std::size_t length) {
        signedIn = std::string_view(data, length).find("ann@example.com") != std::string_view::npos;
        return !signedIn && std::chrono::steady_clock::now() < deadline;
    });
    ASSERT_TRUE(signedIn);

    std::ostringstream out, err;
    starlume::server::NotifyCommand notify{"ann@example.com", "Comet tonight", "Look north.", "2026-03-01 20:00"};
    EXPECT_EQ(starlume::server::RunNotify(folderB.path, notify, out, err, {store}), 0) << err.str();
    EXPECT_NE(out.str().find("through " + b.Url()), std::string::npos) << out.str();
    session.join();
    EXPECT_EQ(result.code, 0) << result.output;
}

} // namespace
