// Value subscriptions against a real server: the whole value after every put and patch, live and
// in order; a subscription that survives a restart of the server; the error that ends one when
// the read is refused or stops being allowed; and listeners that stop themselves.
#include <fstream>

#include "HostedFixture.h"

namespace starlume::hosted::testing {
namespace {

using Json = nlohmann::json;

class Subscriptions : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        ann = SignUp(*client, "ann@example.com");
        inbox = client->database().Reference("notifications/" + ann.uid);
    }
    // Subscribes and records every value and error.
    int Record(const DatabaseReference& at, std::vector<Json>& values, std::vector<std::string>& errors) {
        return at.AddValueChanged([&values, &errors](const ValueChange& change) {
            if (change.error) errors.push_back(change.error->code);
            else values.push_back(change.snapshot.value());
        });
    }
    bool WaitForValues(const std::vector<Json>& values, std::size_t count) {
        return StepUntil(world, [&] { return values.size() >= count; });
    }

    AuthUser ann;
    DatabaseReference inbox;
    std::vector<Json> values;
    std::vector<std::string> errors;
};

TEST_F(Subscriptions, SubscriberSeesEveryPutAndPatchInOrder) {
    std::vector<Json> leafValues;
    Record(inbox, values, errors);
    Record(inbox.Child("n1/is_read"), leafValues, errors);
    ASSERT_TRUE(WaitForValues(values, 1));
    ASSERT_TRUE(WaitForValues(leafValues, 1));

    ExpectCompleted(inbox.Child("n1").SetValue({{"title", "Hi"}, {"is_read", 0}}));
    ExpectCompleted(inbox.UpdateChildren({{"n1/is_read", 1}, {"n2", {{"title", "Yo"}, {"is_read", 0}}}}));
    ExpectCompleted(client->database().Reference("users/" + ann.uid + "/age").SetValue(3)); // elsewhere
    ExpectCompleted(inbox.Child("n2").RemoveValue());
    ExpectCompleted(inbox.SetValue({{"n3", {{"tags", {"a", "b"}}}}}));
    ExpectCompleted(inbox.Child("n3/tags/1").SetValue(nullptr));
    ASSERT_TRUE(WaitForValues(values, 6));

    const Json n1Unread = {{"title", "Hi"}, {"is_read", 0}};
    const Json n1Read = {{"title", "Hi"}, {"is_read", 1}};
    const Json n2 = {{"title", "Yo"}, {"is_read", 0}};
    EXPECT_EQ(values, (std::vector<Json>{nullptr,
                                         {{"n1", n1Unread}},
                                         {{"n1", n1Read}, {"n2", n2}},
                                         {{"n1", n1Read}},
                                         {{"n3", {{"tags", {"a", "b"}}}}},
                                         {{"n3", {{"tags", {"a"}}}}}}))
        << "one value for each change, the change elsewhere unseen";
    EXPECT_EQ(leafValues, (std::vector<Json>{nullptr, 0, 1, nullptr}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Subscriptions, SubscriberReconnectsAfterTheServerRestarts) {
    ExpectCompleted(inbox.Child("n1").SetValue("before"));
    Record(inbox, values, errors);
    ASSERT_TRUE(WaitForValues(values, 1));

    server->Stop();
    // While the server is away, writes fail and the subscriber keeps trying quietly.
    EXPECT_EQ(Outcome(inbox.Child("n2").SetValue("lost")), "NETWORK_ERROR");
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(700));
    server->Restart();

    auto writer = NewClient();
    ASSERT_EQ(Outcome(writer->auth().SignInWithEmailAndPassword("ann@example.com", "Secret123")), "completed");
    ExpectCompleted(writer->database().Reference("notifications/" + ann.uid + "/n2").SetValue("after"));
    EXPECT_TRUE(StepUntil(world, [&] { return values.back() == Json{{"n1", "before"}, {"n2", "after"}}; }));
    EXPECT_EQ(values.front(), (Json{{"n1", "before"}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Subscriptions, RefusedReadsEndTheSubscriptionWithAnError) {
    auto bobClient = NewClient();
    AuthUser bob = SignUp(*bobClient, "bob@example.com");
    std::vector<Json> theirValues;
    std::vector<std::string> theirErrors;
    Record(client->database().Reference("users/" + bob.uid), theirValues, theirErrors);
    Record(inbox, values, errors);
    std::vector<std::string> refusedKeyErrors;
    Record(inbox.Child("bad.key"), theirValues, refusedKeyErrors);
    ASSERT_TRUE(WaitForValues(values, 1));
    ASSERT_TRUE(StepUntil(world, [&] { return !theirErrors.empty() && !refusedKeyErrors.empty(); }));
    EXPECT_EQ(theirErrors, std::vector<std::string>{"PERMISSION_DENIED"});
    EXPECT_EQ(refusedKeyErrors, std::vector<std::string>{"INVALID_PATH"});
    EXPECT_TRUE(theirValues.empty());

    // Rules that stop allowing the read cancel the live stream: one error, then silence.
    const auto rules = serverFolder.path() / "rules.json";
    std::ofstream(rules.string() + ".new") << R"({"rules": {"users/$uid": {"read": "owner", "write": "owner"}}})";
    std::filesystem::rename(rules.string() + ".new", rules); // the server never reads half a file
    ASSERT_TRUE(StepUntil(world, [&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"PERMISSION_DENIED"});
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Subscriptions, RemovedListenersHearNothingMore) {
    std::vector<Json> selfStopping;
    int selfId = 0;
    selfId = inbox.AddValueChanged([&](const ValueChange& change) {
        selfStopping.push_back(change.snapshot.value());
        inbox.RemoveValueChanged(selfId); // from inside its own call
    });
    const int id = Record(inbox, values, errors);
    std::vector<Json> pathValues;
    std::vector<std::string> pathErrors;
    Record(inbox, pathValues, pathErrors);
    ASSERT_TRUE(WaitForValues(selfStopping, 1));
    ASSERT_TRUE(WaitForValues(values, 1));
    ASSERT_TRUE(WaitForValues(pathValues, 1));

    inbox.RemoveValueChanged(id);
    ExpectCompleted(inbox.Child("n1").SetValue(1));
    ASSERT_TRUE(WaitForValues(pathValues, 2));
    inbox.RemoveAllValueChanged();
    ExpectCompleted(inbox.Child("n2").SetValue(2));
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(300));

    EXPECT_EQ(selfStopping.size(), 1u);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(pathValues.size(), 2u);
}

} // namespace
} // namespace starlume::hosted::testing
