// Without a network or without a server: every request fails with NETWORK_ERROR (when the
// network is unreachable, with "No internet connection detected" and without sending), nothing
// crashes, and subscriptions wait quietly until the server can be reached again.
#include "HostedFixture.h"
#include "engine/services/Device.h"
#include "platform/hosted/ErrorCodes.h"

namespace starlume::hosted::testing {
namespace {

using Json = nlohmann::json;

class Offline : public HostedTest {};

// Every kind of request the client makes, as one table.
std::vector<std::pair<std::string, std::shared_ptr<TaskBase>>> EveryRequest(HostedServices& services) {
    auto& auth = services.auth();
    auto at = services.database().Reference("Starlume/AssetBundles");
    return {
        {"sign up", auth.CreateUserWithEmailAndPassword("cy@example.com", "Secret123")},
        {"sign in", auth.SignInWithEmailAndPassword("ann@example.com", "Secret123")},
        {"reset mail", auth.SendPasswordResetEmail("ann@example.com")},
        {"new password", auth.ConfirmPasswordReset("code", "Secret456")},
        {"read", at.GetValue()},
        {"set", at.Child("x").SetValue(1)},
        {"update", at.UpdateChildren({{"x", 1}})},
        {"remove", at.RemoveValue()},
        {"lookup", services.emails().SearchEmails("tova", "ann@example.com")},
    };
}

TEST_F(Offline, UnreachableNetworkFailsEveryRequestWithoutSendingIt) {
    sl::Device::Shared().network.SetOverride(sl::NetworkReachability::NotReachable);
    for (auto& [what, task] : EveryRequest(*client)) {
        ASSERT_TRUE(StepUntil(world, [&] { return task->isDone(); })) << what;
        EXPECT_TRUE(task->isFailed()) << what;
        EXPECT_EQ(task->error().code, errors::kNetworkError) << what;
        EXPECT_EQ(task->error().message, errors::kNoConnectionMessage) << what;
    }
    sl::Device::Shared().network.SetOverride(std::nullopt);
    EXPECT_EQ(Outcome(client->auth().SignInWithEmailAndPassword("cy@example.com", "Secret123")), "EMAIL_NOT_FOUND")
        << "the offline sign-up never reached the server";
}

TEST_F(Offline, StoppedServerFailsRequestsAndSubscriptionsWaitForItsReturn) {
    AuthUser ann = SignUp(*client, "ann@example.com");
    server->Stop();
    for (auto& [what, task] : EveryRequest(*client)) {
        ASSERT_TRUE(StepUntil(world, [&] { return task->isDone(); })) << what;
        EXPECT_EQ(task->error().code, errors::kNetworkError) << what;
        EXPECT_FALSE(task->error().message.empty()) << what;
    }
    EXPECT_TRUE(client->auth().isSignedIn()) << "a failed network is no reason to sign out";

    std::vector<Json> values;
    std::vector<std::string> errorsSeen;
    client->database().Reference("users/" + ann.uid).AddValueChanged([&](const ValueChange& change) {
        if (change.error) errorsSeen.push_back(change.error->code);
        else values.push_back(change.snapshot.value());
    });
    sl::Device::Shared().network.SetOverride(sl::NetworkReachability::NotReachable);
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(600));
    sl::Device::Shared().network.SetOverride(std::nullopt);
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(errorsSeen.empty());

    server->Restart();
    EXPECT_TRUE(StepUntil(world, [&] { return !values.empty(); }));
    EXPECT_TRUE(errorsSeen.empty());
}

TEST(NoServer, UnconfiguredServicesFailTheirRequests) {
    sl::TestWorld world;
    ScratchFolder folder;
    HostedServices services(HostedConfig{}, folder.path());
    auto read = services.database().Reference("a").GetValue();
    auto signIn = services.auth().SignInWithEmailAndPassword("ann@example.com", "Secret123");
    std::vector<std::string> streamErrors;
    services.database().Reference("a").AddValueChanged([&](const ValueChange& change) {
        if (change.error) streamErrors.push_back(change.error->code);
    });
    EXPECT_TRUE(StepUntil(world, [&] { return read->isDone() && signIn->isDone() && !streamErrors.empty(); }));
    EXPECT_EQ(read->error().code, errors::kNotConfigured);
    EXPECT_EQ(signIn->error().code, errors::kNotConfigured);
    EXPECT_EQ(streamErrors, std::vector<std::string>{errors::kNotConfigured});
}

TEST(NoServer, DestroyingTheServicesCancelsWhatIsStillRunning) {
    sl::TestWorld world;
    ScratchFolder folder;
    auto services = std::make_unique<HostedServices>(HostedConfig{"http://127.0.0.1:9"}, folder.path());
    auto signIn = services->auth().SignInWithEmailAndPassword("ann@example.com", "Secret123");
    auto read = services->database().Reference("a").GetValue();
    bool continued = false;
    read->ContinueWith([&](const Task<DataSnapshot>& task) { continued = task.isCancelled(); });
    services.reset();
    EXPECT_TRUE(signIn->isCancelled());
    EXPECT_TRUE(read->isCancelled());
    EXPECT_TRUE(continued);
    world.Step(3); // nothing of the services runs any more
}

} // namespace
} // namespace starlume::hosted::testing
