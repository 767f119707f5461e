// Streaming subscriptions: the first value, then every change at, above or below the path in
// order, keep-alives, and the end of the stream when access or the credential goes.
#include <gtest/gtest.h>

#include <fstream>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

// A stream is opened on a path, changes are made by ordinary requests, and the events are then
// read back one by one and compared by name, path and value. Event paths are relative to the path
// subscribed to, so one write looks different to different subscribers. Events wait in the stream
// until they are read, which lets a test make several writes first and check them afterwards.
// Other tests take access away, let a token expire or stop reading, and look at how the stream
// ends.
class Streams : public ::testing::Test {
protected:
    ScratchFolder folder;
    TestServer server{folder.Path()};
    std::string admin = "?auth=" + server.AdminToken();

    void Write(const std::string& method, const std::string& path, const std::string& body) {
        int status = 0;
        server.Send(method, path + ".json" + admin, body, &status);
        // A failed ASSERT leaves just this helper; the test goes on and is reported as failed.
        ASSERT_EQ(status, 200) << method << " " << path;
    }
    static void ExpectEvent(EventStreamReader& stream, const std::string& name, const std::string& path,
                            const std::string& data) {
        // Takes one event off the stream, so calls must follow the order of the changes, and an
        // event nobody expected makes the next call fail.
        auto event = stream.Next();
        ASSERT_TRUE(event) << "no " << name << " at " << path;
        EXPECT_EQ(event->name, name);
        EXPECT_EQ(event->data["path"], path);
        EXPECT_EQ(event->data["data"], Json::parse(data)) << event->data.dump();
    }
};

TEST_F(Streams, SubscriberSeesCurrentValueThenPutsAndPatchesInOrder) {
    Write("PUT", "/room", R"({"a": 1})");
    EventStreamReader stream(server.Url(), "/room.json" + admin);
    ExpectEvent(stream, "put", "/", R"({"a": 1})");

    Write("PUT", "/room/b", R"({"c": 2})"); // below: relative path
    Write("PATCH", "/room", R"({"a": null, "b/d": 3})"); // at: one patch event
    Write("PATCH", "/room/b", R"({"e": 4})"); // below: patch at its relative path
    Write("PUT", "/", R"({"room": {"z": 9}, "other": 1})"); // above: the new value at "/"
    Write("PUT", "/other", R"(2)"); // elsewhere: nothing
    Write("PATCH", "/", R"({"room/y": 8, "other": 3})"); // above, touching it: a put below
    Write("DELETE", "/room", "");

    ExpectEvent(stream, "put", "/b", R"({"c": 2})");
    // A patch at the subscribed path arrives whole, with its null and its two-part key as they
    // were sent, not as one event for each child.
    ExpectEvent(stream, "patch", "/", R"({"a": null, "b/d": 3})");
    ExpectEvent(stream, "patch", "/b", R"({"e": 4})");
    ExpectEvent(stream, "put", "/", R"({"z": 9})");
    // The write to /other left no event: the one after the put from above is already the patch at
    // the root, cut down to the part inside /room.
    ExpectEvent(stream, "put", "/y", "8");
    // A removal has no event name of its own; it arrives as a put of null.
    ExpectEvent(stream, "put", "/", "null");
}

TEST_F(Streams, ManySubscribersAtDifferentPathsEachGetTheirView) {
    Write("PUT", "/a", R"({"b": {"c": 1}})");
    EventStreamReader root(server.Url(), "/.json" + admin);
    EventStreamReader middle(server.Url(), "/a/b.json" + admin);
    EventStreamReader leaf(server.Url(), "/a/b/c.json" + admin);
    ExpectEvent(root, "put", "/", R"({"a": {"b": {"c": 1}}})");
    ExpectEvent(middle, "put", "/", R"({"c": 1})");
    ExpectEvent(leaf, "put", "/", "1");

    // One write gives three views: the full path for the root, "/c" for the stream on its parent,
    // and "/" for the stream on the value itself.
    Write("PUT", "/a/b/c", "2");
    ExpectEvent(root, "put", "/a/b/c", "2");
    ExpectEvent(middle, "put", "/c", "2");
    ExpectEvent(leaf, "put", "/", "2");
}

TEST_F(Streams, IdleStreamsCarryKeepAlives) {
    EventStreamReader stream(server.Url(), "/quiet.json" + admin);
    ExpectEvent(stream, "put", "/", "null");
    // NextAny is needed because Next passes over keep-alives.
    auto event = stream.NextAny(std::chrono::seconds(3));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "keep-alive");
}

TEST_F(Streams, RulesThatStopAllowingTheReadCancelTheStream) {
    Session ann = server.SignUp("ann@example.com");
    EventStreamReader stream(server.Url(), "/users/" + ann.uid + ".json?auth=" + ann.idToken);
    ExpectEvent(stream, "put", "/", "null");

    // Nothing is written to the tree and the token stays valid; the changed rules alone must end
    // the stream. That is why the event is "cancel" and not "auth_revoked".
    std::ofstream(folder.Path() / "rules.json") << R"({"rules": {"users/$uid": {"read": "admin", "write": "admin"}}})";
    auto event = stream.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "cancel");
    EXPECT_TRUE(stream.Ended());
}

TEST(StreamCredentials, ExpiredTokenRevokesTheStream) {
    ScratchFolder folder;
    ServerOptions options = FastOptions(folder.Path());
    // Long enough to sign up and subscribe, short enough to run out during the test. The wait of
    // eight seconds below leaves the server time to notice.
    options.auth.idTokenLifetime = std::chrono::seconds(3);
    TestServer server(options);
    Session ann = server.SignUp("ann@example.com");
    EventStreamReader stream(server.Url(), "/users/" + ann.uid + ".json?auth=" + ann.idToken);
    auto first = stream.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "put");
    auto revoked = stream.Next(std::chrono::seconds(8));
    ASSERT_TRUE(revoked);
    EXPECT_EQ(revoked->name, "auth_revoked");
    EXPECT_TRUE(stream.Ended());
}

TEST(StreamBacklog, ASubscriberThatStopsReadingIsDroppedWhileTheOthersGetEverything) {
    ScratchFolder folder;
    ServerOptions options = FastOptions(folder.Path());
    // Four waiting values of 60 KB still fit, a fifth passes the limit, and the 200 writes come to
    // about 12 MB.
    options.backlog.perSubscriberBytes = 256 * 1024;
    TestServer server(options);
    const std::string admin = "?auth=" + server.AdminToken();
    EventStreamReader reader(server.Url(), "/big.json" + admin);
    ASSERT_TRUE(reader.Next());
    RawConnection idle(server.Port(), "", 16 * 1024);
    idle.Send(RawRequest("GET", "/big.json" + admin, "", "Accept: text/event-stream\r\n"));
    // Waiting for the first event makes sure the subscription stands before the writes begin.
    // After this the connection reads no more until the check for its end.
    ASSERT_TRUE(idle.ReadUntil("event: put"));

    // Far more than the socket buffers hold: the idle subscriber's backlog passes its limit.
    constexpr int kWrites = 200;
    const std::string value = "\"" + std::string(60 * 1024, 'x') + "\"";
    for (int i = 0; i < kWrites; ++i) {
        int status = 0;
        server.Send("PUT", "/big.json" + admin, value, &status);
        // Writes must go on being answered while one subscriber is stuck.
        ASSERT_EQ(status, 200);
    }
    EXPECT_TRUE(idle.ClosedByServer(std::chrono::seconds(10)));
    for (int i = 0; i < kWrites; ++i) {
        auto event = reader.Next();
        // One event is due for each write, although the value is the same every time.
        ASSERT_TRUE(event) << "event " << i;
        EXPECT_EQ(event->data["data"].get_ref<const std::string&>().size(), 60u * 1024) << i;
    }
}

TEST_F(Streams, StreamOfAnotherUsersRecordIsRefused) {
    Session ann = server.SignUp("ann@example.com");
    Session bob = server.SignUp("bob@example.com");
    auto client = server.Client();
    // An ordinary client is used because the refusal is a plain reply with a status, not a stream.
    // Bob's token is valid but belongs to another account.
    auto result = client->Get("/users/" + ann.uid + ".json?auth=" + bob.idToken, {{"Accept", "text/event-stream"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
}

} // namespace
} // namespace starlume::server::testing
