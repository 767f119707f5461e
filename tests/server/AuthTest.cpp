// Accounts over HTTP: sign-up, sign-in, refused credentials, attempt limits, password reset
// through the outbox, token refresh, and tokens that must not be accepted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "TestServer.h"
#include "server/Secrets.h"

namespace starlume::server::testing {
namespace {

class Auth : public ::testing::Test {
protected:
    ScratchFolder folder;
    TestServer server{folder.Path()};

    Json Call(const std::string& operation, const Json& body, int* status = nullptr) {
        return server.SendJson("POST", "/v1/accounts:" + operation, body, status);
    }
    static std::string ErrorOf(const Json& reply) { return reply["error"].value("message", ""); }
    int SignInStatus(const std::string& email, const std::string& password, std::string* error = nullptr) {
        int status = 0;
        Json reply = Call("signInWithPassword", {{"email", email}, {"password", password}, {"returnSecureToken", true}},
                          &status);
        if (error) *error = status == 200 ? "" : ErrorOf(reply);
        return status;
    }
    // Reads "/users/<uid>" with `token`; the status tells whether the token was accepted.
    int ReadOwnRecord(const std::string& uid, const std::string& token) {
        int status = 0;
        server.Send("GET", "/users/" + uid + ".json?auth=" + token, "", &status);
        return status;
    }
    std::string ResetCodeFromOutbox() {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "outbox")) {
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                if (line.starts_with("Reset code: ")) {
                    std::string code = line.substr(12);
                    if (!code.empty() && code.back() == '\r') code.pop_back();
                    return code;
                }
        }
        return "";
    }
};

TEST_F(Auth, SignUpThenSignInGivesWorkingTokens) {
    int status = 0;
    Json created =
        Call("signUp", {{"email", "Ann@Example.com"}, {"password", "Secret123"}, {"returnSecureToken", true}}, &status);
    ASSERT_EQ(status, 200) << created.dump();
    EXPECT_EQ(created["email"], "ann@example.com");
    EXPECT_EQ(created["expiresIn"], "3600");
    EXPECT_EQ(ReadOwnRecord(created["localId"], created["idToken"]), 200);

    Json signedIn = Call("signInWithPassword", {{"email", "ann@example.com"}, {"password", "Secret123"}}, &status);
    ASSERT_EQ(status, 200) << signedIn.dump();
    EXPECT_EQ(signedIn["localId"], created["localId"]);
    EXPECT_EQ(ReadOwnRecord(signedIn["localId"], signedIn["idToken"]), 200);
    Json account = Call("lookup", {{"idToken", signedIn["idToken"]}}, &status);
    ASSERT_EQ(status, 200) << account.dump();
    EXPECT_EQ(account["users"][0]["localId"], created["localId"]);
}

TEST_F(Auth, RefusedSignUpsAndSignInsNameTheirReason) {
    server.SignUp("ann@example.com", "Secret123");
    struct Case {
        const char* operation;
        Json body;
        const char* error;
    };
    const Case cases[] = {
        {"signUp", {{"email", "ANN@example.com"}, {"password", "Other123"}}, "EMAIL_EXISTS"},
        {"signUp", {{"email", "bob@example.com"}, {"password", "12345"}}, "WEAK_PASSWORD"},
        {"signUp", {{"email", "not an address"}, {"password", "Secret123"}}, "INVALID_EMAIL"},
        {"signUp", {{"email", "bob@example.com"}}, "MISSING_PASSWORD"},
        {"signInWithPassword", {{"email", "nobody@example.com"}, {"password", "Secret123"}}, "EMAIL_NOT_FOUND"},
        {"signInWithPassword", {{"email", "ann@example.com"}, {"password", "secret123"}}, "INVALID_PASSWORD"},
        {"sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "nobody@example.com"}}, "EMAIL_NOT_FOUND"},
        {"resetPassword", {{"oobCode", "made-up"}, {"newPassword", "Secret456"}}, "INVALID_OOB_CODE"},
        {"lookup", {{"idToken", "made-up"}}, "INVALID_ID_TOKEN"},
    };
    for (const auto& c : cases) {
        int status = 0;
        Json reply = Call(c.operation, c.body, &status);
        EXPECT_EQ(status, 400) << c.operation << " " << c.body.dump();
        EXPECT_EQ(reply["error"]["code"], 400);
        EXPECT_TRUE(ErrorOf(reply).starts_with(c.error)) << ErrorOf(reply) << " for " << c.body.dump();
    }
    int status = 0;
    server.Send("POST", "/v1/accounts:signUp", "{not json", &status);
    EXPECT_EQ(status, 400);
}

TEST_F(Auth, RepeatedFailuresAreSlowedThenRefusedEvenWithTheRightPassword) {
    server.SignUp("ann@example.com", "Secret123");
    // The fast settings slow attempts after 2 failures by 300 ms and refuse after 4.
    EXPECT_EQ(SignInStatus("ann@example.com", "wrong-1"), 400);
    EXPECT_EQ(SignInStatus("ann@example.com", "wrong-2"), 400);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SignInStatus("ann@example.com", "wrong-3"), 400);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(SignInStatus("ann@example.com", "wrong-4"), 400);
    std::string error;
    EXPECT_EQ(SignInStatus("ann@example.com", "Secret123", &error), 400);
    EXPECT_EQ(error, "TOO_MANY_ATTEMPTS_TRY_LATER");
    // Another address is not affected.
    server.SignUp("bob@example.com", "Secret123");
    EXPECT_EQ(SignInStatus("bob@example.com", "Secret123"), 200);
}

// A request from another loopback address: another client as far as the limits are concerned.
struct Answer {
    int status = 0;
    Json body;
};
Answer PostFrom(const TestServer& server, const std::string& client, const std::string& target, const Json& body) {
    RawConnection connection(server.Port(), client);
    connection.Send(RawRequest("POST", target, body.dump(), "Connection: close\r\n"));
    std::string answer = connection.ReadUntilClosed();
    auto bodyAt = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 ") || bodyAt == std::string::npos) return {};
    return {std::atoi(answer.c_str() + 9), Json::parse(answer.substr(bodyAt + 4), nullptr, false)};
}

TEST_F(Auth, GuessesFromElsewhereNeverLockTheOwnerOut) {
    server.SignUp("ann@example.com", "Secret123");
    const Json wrong = {{"email", "ann@example.com"}, {"password", "guess"}};
    std::string last;
    for (int i = 0; i < 8 && last != "TOO_MANY_ATTEMPTS_TRY_LATER"; ++i)
        last = ErrorOf(PostFrom(server, "127.0.0.2", "/v1/accounts:signInWithPassword", wrong).body);
    EXPECT_EQ(last, "TOO_MANY_ATTEMPTS_TRY_LATER") << "the guessing client is held back";
    EXPECT_EQ(SignInStatus("ann@example.com", "Secret123"), 200) << "the owner, elsewhere, is not";
}

TEST_F(Auth, ConcurrentGuessesAreEachCountedBeforeTheyAreChecked) {
    server.SignUp("ann@example.com", "Secret123");
    constexpr int kGuesses = 20;
    std::vector<std::string> errors(kGuesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i)
        guessers.emplace_back([&, i] {
            errors[i] = ErrorOf(PostFrom(server, "127.0.0.3", "/v1/accounts:signInWithPassword",
                                         {{"email", "ann@example.com"}, {"password", "guess" + std::to_string(i)}})
                                    .body);
        });
    for (auto& guesser : guessers) guesser.join();
    // The fast settings check at most four before refusing.
    EXPECT_LE(std::count(errors.begin(), errors.end(), "INVALID_PASSWORD"), 4);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "INVALID_PASSWORD") +
                  std::count(errors.begin(), errors.end(), "TOO_MANY_ATTEMPTS_TRY_LATER"),
              kGuesses);
}

TEST_F(Auth, ResetMailIsLimitedPerAddress) {
    server.SignUp("ann@example.com", "Secret123");
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        int status = 0;
        Call("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "ann@example.com"}}, &status);
        statuses.push_back(status);
    }
    // The fast settings allow three at once.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 400, 400}));
    auto mails = std::distance(std::filesystem::directory_iterator(folder.Path() / "outbox"),
                               std::filesystem::directory_iterator());
    EXPECT_EQ(mails, 3);
}

TEST_F(Auth, RefreshWithFieldsThatAreNotTextIsRefused) {
    Session ann = server.SignUp("ann@example.com");
    const Json bodies[] = {
        {{"grant_type", 1}, {"refresh_token", ann.refreshToken}},
        {{"grant_type", "refresh_token"}, {"refresh_token", 5}},
        {{"grant_type", Json::array({"refresh_token"})}, {"refresh_token", {{"a", 1}}}},
        {{"grant_type", nullptr}},
    };
    for (const auto& body : bodies) {
        int status = 0;
        Json reply = server.SendJson("POST", "/v1/token", body, &status);
        EXPECT_EQ(status, 400) << body.dump();
        EXPECT_EQ(reply["error"]["code"], 400) << reply.dump();
    }
}

TEST_F(Auth, PasswordResetThroughTheOutboxReplacesThePasswordAndEndsOldSessions) {
    Session ann = server.SignUp("ann@example.com", "Secret123");
    int status = 0;
    Call("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "ann@example.com"}}, &status);
    ASSERT_EQ(status, 200);
    std::string code = ResetCodeFromOutbox();
    ASSERT_FALSE(code.empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "outbox"))
        EXPECT_EQ(std::filesystem::status(entry).permissions() & std::filesystem::perms::others_read,
                  std::filesystem::perms::none);

    Json reply = Call("resetPassword", {{"oobCode", code}, {"newPassword", "Changed456"}}, &status);
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_EQ(reply["email"], "ann@example.com");
    EXPECT_EQ(SignInStatus("ann@example.com", "Secret123"), 400);
    EXPECT_EQ(SignInStatus("ann@example.com", "Changed456"), 200);
    // The code works once; the tokens issued before the change no longer do.
    Call("resetPassword", {{"oobCode", code}, {"newPassword", "Again789"}}, &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(ReadOwnRecord(ann.uid, ann.idToken), 401);
    server.SendJson("POST", "/v1/token", {{"grant_type", "refresh_token"}, {"refresh_token", ann.refreshToken}},
                    &status);
    EXPECT_EQ(status, 400);
}

TEST_F(Auth, RefreshTokenGivesANewIdTokenAsJsonOrForm) {
    Session ann = server.SignUp("ann@example.com");
    int status = 0;
    Json reply = server.SendJson("POST", "/v1/token",
                                 {{"grant_type", "refresh_token"}, {"refresh_token", ann.refreshToken}}, &status);
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_EQ(reply["user_id"], ann.uid);
    EXPECT_EQ(ReadOwnRecord(ann.uid, reply["id_token"]), 200);

    auto form = server.Client()->Post("/v1/token", "grant_type=refresh_token&refresh_token=" + ann.refreshToken,
                                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);

    Json refused =
        server.SendJson("POST", "/v1/token", {{"grant_type", "refresh_token"}, {"refresh_token", "nope"}}, &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(ErrorOf(refused), "INVALID_REFRESH_TOKEN");
}

TEST_F(Auth, ForgedOrAlteredTokensAreRefused) {
    Session ann = server.SignUp("ann@example.com");
    std::string payload = ann.idToken.substr(ann.idToken.find('.') + 1);
    payload = payload.substr(0, payload.find('.'));
    auto claims = Json::parse(*Base64UrlDecode(payload));
    claims["exp"] = claims["exp"].get<long long>() + 100000;
    std::string header = ann.idToken.substr(0, ann.idToken.find('.'));
    std::string signature = ann.idToken.substr(ann.idToken.rfind('.') + 1);
    const std::string tokens[] = {
        header + "." + Base64UrlEncode(claims.dump()) + "." + signature, // altered claims
        ann.idToken.substr(0, ann.idToken.size() - 2), // cut signature
        "garbage",
        header + "." + payload + ".",
    };
    for (const auto& token : tokens) EXPECT_EQ(ReadOwnRecord(ann.uid, token), 401) << token;
}

TEST(AuthKeys, SecretsAreOwnerOnlyAndTokensOutliveARestart) {
    namespace fs = std::filesystem;
    ScratchFolder folder;
    Session ann;
    {
        TestServer server(folder.Path());
        ann = server.SignUp("ann@example.com");
    }
    for (const char* name : {"signing.key", "admin.token", "starlume.db"})
        EXPECT_EQ(fs::status(folder.Path() / name).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << name;
    TestServer restarted(folder.Path());
    int status = 0;
    restarted.Send("GET", "/users/" + ann.uid + ".json?auth=" + ann.idToken, "", &status);
    EXPECT_EQ(status, 200);
}

} // namespace
} // namespace starlume::server::testing
