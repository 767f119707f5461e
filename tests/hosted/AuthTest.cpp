// The authentication service against a real server: sign-up, sign-in and its refusals, state
// changes, sign-out, the account kept across a restart of the client, password reset through the
// outbox, and the ID token refreshed before it expires.
#include <fstream>
#include <sstream>
#include <thread>

#include "HostedFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume::hosted::testing {
namespace {

class Auth : public HostedTest {};

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Auth, SignUpSignsInReportsTheChangeAndKeepsTheAccountPrivately) {
    std::vector<std::string> seen; // the uid of each reported state, "" when signed out
    auto& auth = client->auth();
    const sl::Connection changes =
        auth.SubscribeStateChanged([&] { seen.push_back(auth.isSignedIn() ? auth.currentUser()->uid : ""); });
    world.Step();
    EXPECT_EQ(seen, std::vector<std::string>{""}) << "the current state is reported once at once";

    AuthUser ann = SignUp(*client, "Ann@Example.com", "Secret123");
    EXPECT_FALSE(ann.uid.empty());
    EXPECT_EQ(ann.email, "ann@example.com");
    EXPECT_FALSE(ann.idToken.empty());
    ASSERT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.currentUser()->uid, ann.uid);
    EXPECT_EQ(seen, (std::vector<std::string>{"", ann.uid}));

    const auto file = HostedServices::AccountFile(clientFolder.path());
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    const std::string saved = FileText(file);
    EXPECT_NE(saved.find(ann.uid), std::string::npos);
    EXPECT_EQ(saved.find("Secret123"), std::string::npos);
    EXPECT_EQ(saved.find(ann.idToken), std::string::npos);

    auth.SignOut();
    EXPECT_EQ(seen, (std::vector<std::string>{"", ann.uid, ""}));
    EXPECT_FALSE(auth.currentUser());
    EXPECT_FALSE(std::filesystem::exists(file));
    auth.SignOut(); // signing out again changes nothing
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Auth, RefusalsFailWithTheServersCode) {
    SignUp(*client, "ann@example.com", "Secret123");
    client->auth().SignOut();
    struct Case {
        const char* what;
        bool signUp;
        const char* email;
        const char* password;
        const char* code;
    };
    const Case cases[] = {
        {"wrong password", false, "ann@example.com", "Wrong123", "INVALID_PASSWORD"},
        {"unknown address", false, "bob@example.com", "Secret123", "EMAIL_NOT_FOUND"},
        {"address taken", true, "ann@example.com", "Other123", "EMAIL_EXISTS"},
        {"short password", true, "cy@example.com", "abc", "WEAK_PASSWORD"},
        {"malformed address", true, "not an address", "Secret123", "INVALID_EMAIL"},
    };
    int changes = 0;
    client->auth().stateChanged.Add([&] { ++changes; });
    for (const auto& c : cases) {
        auto task = c.signUp ? client->auth().CreateUserWithEmailAndPassword(c.email, c.password)
                             : client->auth().SignInWithEmailAndPassword(c.email, c.password);
        EXPECT_EQ(Outcome(task), c.code) << c.what;
        EXPECT_TRUE(task->isFailed()) << c.what;
        EXPECT_FALSE(task->error().message.empty()) << c.what;
    }
    EXPECT_FALSE(client->auth().isSignedIn());
    EXPECT_EQ(changes, 0);

    auto right = client->auth().SignInWithEmailAndPassword("ann@example.com", "Secret123");
    EXPECT_EQ(Outcome(right), "completed");
    EXPECT_EQ(changes, 1);
}

TEST_F(Auth, SignedInAccountSurvivesARestartOfTheClientButOnlyForItsServer) {
    AuthUser ann = SignUp(*client, "ann@example.com");
    ExpectCompleted(client->database().Reference("users/" + ann.uid + "/email").SetValue(ann.email));
    client.reset();

    client = NewClient(clientFolder.path());
    ASSERT_TRUE(client->auth().currentUser());
    EXPECT_EQ(client->auth().currentUser()->uid, ann.uid);
    EXPECT_EQ(client->auth().currentUser()->email, ann.email);
    // The first request waits for a fresh ID token from the saved refresh token.
    auto read = client->database().Reference("users/" + ann.uid + "/email").GetValue();
    ExpectCompleted(read);
    EXPECT_EQ(read->result().value(), ann.email);
    EXPECT_FALSE(client->auth().currentUser()->idToken.empty());
    client.reset();

    // Another server never sees this server's refresh token.
    HostedServices elsewhere(HostedConfig{"http://127.0.0.1:9"}, clientFolder.path());
    EXPECT_FALSE(elsewhere.auth().isSignedIn());
}

TEST_F(Auth, PasswordResetThroughTheMailedCode) {
    SignUp(*client, "ann@example.com", "Secret123");
    auto& auth = client->auth();
    EXPECT_EQ(Outcome(auth.SendPasswordResetEmail("nobody@example.com")), "EMAIL_NOT_FOUND");
    EXPECT_EQ(Outcome(auth.SendPasswordResetEmail("ann@example.com")), "completed");
    const std::string code = server->LatestResetCode();
    ASSERT_FALSE(code.empty());

    EXPECT_EQ(Outcome(auth.ConfirmPasswordReset("not-the-code", "Newer456")), "INVALID_OOB_CODE");
    EXPECT_EQ(Outcome(auth.ConfirmPasswordReset(code, "Newer456")), "completed");
    EXPECT_EQ(Outcome(auth.ConfirmPasswordReset(code, "Third789")), "INVALID_OOB_CODE") << "a code works once";

    // The old credential is gone: the client notices at its next token refresh and signs out.
    int changes = 0;
    auth.stateChanged.Add([&] { ++changes; });
    auth.TokenRejected();
    EXPECT_TRUE(StepUntil(world, [&] { return !auth.isSignedIn(); }));
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(Outcome(auth.SignInWithEmailAndPassword("ann@example.com", "Secret123")), "INVALID_PASSWORD");
    EXPECT_EQ(Outcome(auth.SignInWithEmailAndPassword("ann@example.com", "Newer456")), "completed");
}

// A behaviour that signs in from a routine, polling the task once per frame.
class SignInRoutine : public sl::Behaviour {
    SL_COMPONENT(SignInRoutine, sl::Behaviour)
public:
    AuthService* auth = nullptr;
    std::string outcome;
    int framesWaited = 0;

    void Start() override { StartRoutine("IESignIn", IESignIn()); }
    void Inspect(sl::Inspector& in) override {
        Base::Inspect(in);
        SL_FIELDS(in, outcome, framesWaited);
    }

private:
    sl::Routine IESignIn() {
        auto task = auth->SignInWithEmailAndPassword("ann@example.com", "Secret123");
        while (!task->isDone()) {
            ++framesWaited;
            co_await sl::NextFrame();
        }
        outcome = task->isCompleted() ? task->result().uid : task->error().code;
    }
};

TEST_F(Auth, OutcomesArriveOnTheMainThreadForRoutinesAndContinuations) {
    AuthUser ann = SignUp(*client, "ann@example.com", "Secret123");
    client->auth().SignOut();

    auto* go = sl::GameObject::Create("Account");
    auto* routine = go->AddComponent<SignInRoutine>();
    routine->auth = &client->auth();
    std::thread::id continuationThread;
    auto reset = client->auth().SendPasswordResetEmail("ann@example.com");
    reset->ContinueWith([&](const Task<NoResult>&) { continuationThread = std::this_thread::get_id(); });

    EXPECT_TRUE(StepUntil(world, [&] { return !routine->outcome.empty() && reset->isDone(); }));
    EXPECT_EQ(routine->outcome, ann.uid);
    EXPECT_GT(routine->framesWaited, 0);
    EXPECT_EQ(continuationThread, std::this_thread::get_id());
}

class ShortTokens : public HostedTest {
protected:
    static server::ServerOptions Options() {
        auto options = FastServerOptions({});
        options.auth.idTokenLifetime = std::chrono::seconds(4);
        return options;
    }
    ShortTokens() : HostedTest(Options()) {}
};

TEST_F(ShortTokens, TokenIsRefreshedBeforeExpiryAndSubscriptionsOutliveIt) {
    const auto start = std::chrono::steady_clock::now();
    AuthUser ann = SignUp(*client, "ann@example.com");
    auto record = client->database().Reference("users/" + ann.uid);
    std::vector<nlohmann::json> values;
    record.AddValueChanged([&](const ValueChange& change) {
        if (!change.error) values.push_back(change.snapshot.value());
    });
    ASSERT_TRUE(StepUntil(world, [&] { return !values.empty(); }));

    // Refreshed half-way through the lifetime, before the first token expires.
    EXPECT_TRUE(StepUntil(
        world, [&] { return client->auth().currentUser()->idToken != ann.idToken; }, std::chrono::seconds(4)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

    // Well past the first token's expiry, requests and the subscription still work.
    StepUntil(world, [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(5500); });
    ExpectCompleted(record.Child("age").SetValue(7));
    EXPECT_TRUE(StepUntil(world, [&] { return !values.empty() && values.back() == nlohmann::json{{"age", 7}}; }));
    EXPECT_TRUE(client->auth().isSignedIn());
}

} // namespace
} // namespace starlume::hosted::testing
