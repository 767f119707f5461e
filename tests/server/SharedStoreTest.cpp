// Several servers on one PostgreSQL store, against a real throwaway cluster: commits reach the
// subscribers of every server in commit order, accounts and credentials hold on every server,
// the later of two commits to one path stays on all, the schema is the server's to make, and
// faults (a server killed, the database restarted) lose nothing that was acknowledged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "BusyWriters.h"
#include "ServerProcess.h"
#include "TestServer.h"
#include "protocol/UrlCodec.h"
#include "server/PgSchema.h"
#include "server/TreePath.h"
#include "tests/support/PostgresCluster.h"

namespace starlume::server::testing {
namespace {

using starlume::testing::PostgresCluster;

// Each test gets a new database, and the servers it starts share that database but have a data
// folder of their own. What one server is told, by request or through a file in its folder, is
// then looked for on another, by reading or on an event stream. SetUp has to fill in the store
// settings before InstanceOptions copies them. Servers are locals of the test body, so they stop
// before the fixture's folders and cluster go.
class SharedStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp returns at once and keeps the test body from running, so no test goes
        // on with empty store settings.
        if (!cluster.Available()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster.Problem();
        store = cluster.NewDatabase();
    }

    ServerOptions InstanceOptions() {
        // Folders are kept in the order the options were made, so folders[0] belongs to a test's
        // first server; tests use that to reach its files.
        folders.push_back(std::make_unique<ScratchFolder>());
        ServerOptions options = FastOptions(folders.back()->Path());
        options.sharedStore = store;
        return options;
    }
    std::unique_ptr<TestServer> Instance() { return std::make_unique<TestServer>(InstanceOptions()); }

    // The value at `path` as a server reads it.
    static Json Read(const TestServer& server, const std::string& path) {
        // The path comes without its ending: "/room" is asked for as "/room.json" and the root "/"
        // as "/.json".
        return server.Send("GET", path + ".json?auth=" + server.AdminToken());
    }

    PostgresCluster cluster;
    PgSettings store;
    std::vector<std::unique_ptr<ScratchFolder>> folders;
};

// Events other than keep-alives until `count` arrived, or fewer after a quiet `timeout`.
std::vector<ReceivedEvent> Collect(EventStreamReader& reader, std::size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::vector<ReceivedEvent> events;
    // The timeout starts anew for each event, so a slow stream can take much longer in all. The
    // result may be short, and callers check its size before they index into it.
    while (events.size() < count) {
        auto event = reader.Next(timeout);
        if (!event) break;
        events.push_back(*event);
    }
    return events;
}

TEST_F(SharedStore, CommitsReachTheSubscribersOfEveryServerInCommitOrder) {
    auto a = Instance(), b = Instance(), c = Instance();
    const std::string admin = a->AdminToken();
    ASSERT_EQ(b->AdminToken(), admin) << "one admin credential for the deployment";
    std::vector<std::unique_ptr<EventStreamReader>> readers;
    for (auto* server : {a.get(), b.get(), c.get()}) {
        readers.push_back(std::make_unique<EventStreamReader>(server->Url(), "/room.json?auth=" + admin));
        // The first event carries the value at the time of subscribing, null here. Taking it
        // before the writes begin leaves just the changes for Collect to count.
        auto first = readers.back()->Next();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->data["data"], Json());
    }
    // Writes taking turns over the three servers, each acknowledged before the next is sent.
    constexpr int kWrites = 30;
    TestServer* servers[] = {a.get(), b.get(), c.get()};
    for (int i = 1; i <= kWrites; ++i) {
        int status = 0;
        // The remainder picks the server: write 1 goes to b, 2 to c, 3 to a, and so on.
        // Neighbouring writes thus come in through different servers, and no single server could
        // put them in order by itself.
        servers[i % 3]->Send("PUT", "/room/n.json?auth=" + admin, std::to_string(i), &status);
        ASSERT_EQ(status, 200);
    }
    int status = 0;
    // The null removes n. Subscribers must still be sent it, since it is how they learn of the
    // removal.
    b->Send("PATCH", "/room.json?auth=" + admin, R"({"m": "done", "n": null})", &status);
    ASSERT_EQ(status, 200);
    // A path longer than an announcement carries, cut inside a three-byte character.
    std::string euros;
    // A euro sign takes three bytes in UTF-8, so the two keys have 767 and 765 bytes and the path,
    // with its two slashes, has 1534.
    for (int i = 0; i < 255; ++i) euros += "\u20ac";
    const std::string longPath = "/xx" + euros + "/" + euros;
    c->Send("PUT", protocol::JsonUrlPath({"room", "xx" + euros, euros}) + "?auth=" + admin, "7", &status);
    ASSERT_EQ(status, 200);
    for (std::size_t r = 0; r < readers.size(); ++r) {
        // The 30 puts, the patch and the put at the long path. The last two are checked from the
        // back, and popping the long one makes the patch the last event.
        auto events = Collect(*readers[r], kWrites + 2);
        ASSERT_EQ(events.size(), kWrites + 2u) << "subscriber on server " << r;
        EXPECT_EQ(events.back().data, (Json{{"path", longPath}, {"data", 7}}));
        events.pop_back();
        for (int i = 1; i <= kWrites; ++i) {
            EXPECT_EQ(events[i - 1].name, "put");
            // Write i is at index i - 1. A lost, doubled or swapped event would shift the numbers
            // and show up here.
            EXPECT_EQ(events[i - 1].data, (Json{{"path", "/n"}, {"data", i}})) << "server " << r << ", write " << i;
        }
        EXPECT_EQ(events.back().name, "patch");
        EXPECT_EQ(events.back().data, (Json{{"path", "/"}, {"data", {{"m", "done"}, {"n", nullptr}}}}));
    }
    EXPECT_EQ(Read(*c, "/room")["m"], "done");
}

TEST_F(SharedStore, ASubscriberOfAServerThatMissedTransactionsIsResetAndReadsAfresh) {
    auto a = Instance(), b = Instance();
    const std::string admin = a->AdminToken();
    EventStreamReader behind(b->Url(), "/room.json?auth=" + admin);
    ASSERT_TRUE(behind.Next());
    // A transaction announced whose log entry is gone (as when the log was pruned meanwhile).
    PgConnection connection(store);
    // The sequence number is raised without a log entry to go with it. PostgreSQL delivers a
    // notification when its transaction commits, so a server that hears this one already finds the
    // raised number in the table.
    connection.ExecScript("BEGIN; UPDATE change_sequence SET last = last + 1; "
                          "SELECT pg_notify('starlume_changes', (SELECT last FROM change_sequence)::text); COMMIT");
    // Next gives nothing both on a timeout and at the end of the stream, so the line after the
    // loop has to tell which it was.
    while (behind.Next()) {}
    EXPECT_TRUE(behind.Ended()) << "the stream ends, so that its client reconnects";
    // Written through the other server before the new subscription, so the first event below shows
    // whether b reads the current value from the store.
    a->Send("PUT", "/room/n.json?auth=" + admin, "1");
    EventStreamReader again(b->Url(), "/room.json?auth=" + admin);
    auto first = again.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data["data"], (Json{{"n", 1}}));
    a->Send("PUT", "/room/n.json?auth=" + admin, "2");
    auto next = again.Next();
    ASSERT_TRUE(next) << "later transactions are heard again";
    EXPECT_EQ(next->data, (Json{{"path", "/n"}, {"data", 2}}));
}

TEST_F(SharedStore, AccountsAndTheirTokensHoldOnEveryServer) {
    auto a = Instance();
    // Streams on B re-check their credential only when told to, not every few moments.
    ServerOptions optionsB = InstanceOptions();
    optionsB.keepAliveInterval = std::chrono::seconds(30);
    auto b = std::make_unique<TestServer>(optionsB);
    Session ann = a->SignUp("ann@example.com");
    int status = 0;
    // The token was issued by a, and the record is the account's own, which its holder may write
    // under the default rules.
    b->SendJson("PUT", "/users/" + ann.uid + ".json?auth=" + ann.idToken, {{"email", "ann@example.com"}}, &status);
    EXPECT_EQ(status, 200) << "an ID token from one server is good on another";
    b->SendJson("POST", "/v1/accounts:signUp", {{"email", "ann@example.com"}, {"password", "Secret123"}}, &status);
    EXPECT_EQ(status, 400) << "the address is taken on every server";
    // The capitals are deliberate: sign-in has to find the account however the address is written.
    Json signIn = b->SendJson("POST", "/v1/accounts:signInWithPassword",
                              {{"email", "ANN@example.com"}, {"password", "Secret123"}});
    EXPECT_EQ(signIn["localId"], ann.uid);
    // Here the token goes the other way: b issued it at sign-in and a has to accept it.
    Json refreshed = a->SendJson("POST", "/v1/token",
                                 {{"grant_type", "refresh_token"}, {"refresh_token", signIn["refreshToken"]}}, &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(refreshed["user_id"], ann.uid);
    auto lookup = b->Client()->Get("/searchEmails?app=rinz&email=ann@exampledotcom");
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->body, "Email already registered");

    // A password reset through one server ends the account's streams on the other at once.
    EventStreamReader stream(b->Url(), "/users/" + ann.uid + ".json?auth=" + ann.idToken);
    ASSERT_TRUE(stream.Next());
    a->SendJson("POST", "/v1/accounts:sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "ann@example.com"}},
                &status);
    ASSERT_EQ(status, 200);
    std::string code;
    // The reset was asked of a, the first server made, so the mail with the code is in the outbox
    // of folders[0].
    for (const auto& entry : std::filesystem::directory_iterator(folders[0]->Path() / "outbox")) {
        std::ifstream in(entry.path());
        // The prefix is 12 characters long and a carriage return at the end is cut off. For "Reset
        // code: AB" with a return after it, the last character kept is at index 13, so the length
        // is 13 - 11 = 2 and the code is "AB".
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("Reset code: ")) code = line.substr(12, line.find_last_not_of('\r') - 11);
    }
    a->SendJson("POST", "/v1/accounts:resetPassword", {{"oobCode", code}, {"newPassword", "Changed456"}}, &status);
    ASSERT_EQ(status, 200);
    // Two seconds is far below the 30-second interval set for b, so an event this soon comes from
    // the reset being passed on, not from a periodic check.
    auto revoked = stream.Next(std::chrono::milliseconds(2000));
    ASSERT_TRUE(revoked);
    EXPECT_EQ(revoked->name, "auth_revoked");
}

TEST_F(SharedStore, RulesChangedInOneServersFolderHoldOnEveryServer) {
    auto a = Instance(), b = Instance();
    int status = 0;
    b->Send("GET", "/board.json", "", &status);
    ASSERT_EQ(status, 401) << "the default rules keep the board to the admin";
    // The file goes into the first server's folder alone; b has a different folder and can learn
    // of the rules only through the shared store.
    std::ofstream(folders[0]->Path() / "rules.json") << R"({"rules": {"board": {"read": "anyone", "write": "admin"}}})";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The moment at which the change arrives is not fixed, so the request is repeated until it is
    // allowed or ten seconds have passed. The check after the loop tells the two apart.
    do b->Send("GET", "/board.json", "", &status);
    while (status != 200 && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(status, 200) << "the other server took the new rules";
    // A later server of the deployment starts with them, whatever its own folder held.
    auto c = Instance();
    c->Send("GET", "/board.json", "", &status);
    EXPECT_EQ(status, 200);
}

TEST_F(SharedStore, TwoServersWritingOnePathKeepTheLaterCommitOnBoth) {
    auto a = Instance(), b = Instance();
    const std::string admin = a->AdminToken();
    // Both streams are open and their first events read before the writers start, so each has to
    // carry all 80 writes.
    EventStreamReader onA(a->Url(), "/contested.json?auth=" + admin), onB(b->Url(), "/contested.json?auth=" + admin);
    ASSERT_TRUE(onA.Next());
    ASSERT_TRUE(onB.Next());
    constexpr int kWrites = 40;
    auto writer = [&](TestServer* server, std::string name) {
        for (int i = 0; i < kWrites; ++i) {
            // Objects with different keys: a mix of the two would show the writes interleaving.
            Json value{{name, i}, {"by", name}};
            server->SendJson("PUT", "/contested.json?auth=" + admin, value);
        }
    };
    std::thread first(writer, a.get(), "a"), second(writer, b.get(), "b");
    first.join();
    second.join();
    const Json onServerA = Read(*a, "/contested"), onServerB = Read(*b, "/contested");
    EXPECT_EQ(onServerA, onServerB);
    // Either writer may come last, but it must have ended on its own round 39, because it sends a
    // write only after the one before it was answered.
    EXPECT_TRUE(onServerA == (Json{{"a", kWrites - 1}, {"by", "a"}}) ||
                onServerA == (Json{{"b", kWrites - 1}, {"by", "b"}}))
        << onServerA;
    for (auto* reader : {&onA, &onB}) {
        // Every write counts as an event although all go to one path: writes that follow closely
        // must not be merged into one.
        auto events = Collect(*reader, 2 * kWrites);
        ASSERT_EQ(events.size(), 2u * kWrites);
        EXPECT_EQ(events.back().data["data"], onServerA) << "the last event tells of the value that stayed";
    }
}

TEST_F(SharedStore, TheSchemaIsTheServersToMakeAndANewerOneIsRefused) {
    {
        // Servers starting together on an empty database take turns at making the tables.
        std::unique_ptr<TestServer> a, b;
        std::thread starting([&] { a = Instance(); });
        b = Instance();
        starting.join();
        EXPECT_EQ(Read(*a, "/"), Json());
    }
    // Both servers have stopped at the end of the block, so the version changes while no server is
    // using the database.
    PgConnection connection(store);
    EXPECT_EQ(PgSchemaVersionOf(connection), kPgSchemaVersion);
    connection.Exec("UPDATE schema_version SET version = $1", {std::to_string(kPgSchemaVersion + 1)});
    Server server;
    try {
        // InstanceOptions makes a fresh folder, so the refusal cannot be about a folder already in
        // use. The wording is checked below because other start-up failures may throw the same
        // type.
        server.Start(InstanceOptions());
        ADD_FAILURE() << "a store of a newer schema was served";
    } catch (const std::runtime_error& refused) {
        EXPECT_NE(std::string(refused.what()).find("newer"), std::string::npos) << refused.what();
    }
}

TEST_F(SharedStore, RequestsAnswer503WhileTheDatabaseIsDownAndRecoverWithoutARestart) {
    auto a = Instance(), b = Instance();
    const std::string admin = a->AdminToken();
    Session ann = a->SignUp("ann@example.com");
    // This stream is opened before the outage and read again after it, so b has to keep it open
    // while the database is away.
    EventStreamReader onB(b->Url(), "/r.json?auth=" + admin);
    ASSERT_TRUE(onB.Next());

    cluster.Stop();
    int status = 0;
    Json refused = a->Send("PUT", "/r.json?auth=" + admin, "1", &status);
    EXPECT_EQ(status, 503);
    EXPECT_NE(refused.value("error", "").find("database cannot be reached"), std::string::npos) << refused;
    // Reads are refused too: with the database down, a server must not answer from what it
    // remembers.
    a->Send("GET", "/r.json?auth=" + admin, "", &status);
    EXPECT_EQ(status, 503);
    a->SendJson("POST", "/v1/accounts:signInWithPassword", {{"email", "ann@example.com"}, {"password", "Secret123"}},
                &status);
    EXPECT_EQ(status, 503);

    cluster.Start();
    ASSERT_TRUE(cluster.Available()) << cluster.Problem();
    // The first requests may still meet connections from before the restart.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each try puts the same value, so repeating one whose outcome was unclear changes nothing.
    do a->Send("PUT", "/r.json?auth=" + admin, "2", &status);
    while (status != 200 && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(status, 200);
    auto heard = onB.Next(std::chrono::seconds(10));
    ASSERT_TRUE(heard) << "the other server hears the commit once its channel is back";
    // The first change heard is 2. The earlier put of 1 was answered 503 and must not turn up
    // later.
    EXPECT_EQ(heard->data["data"], 2);
    EXPECT_EQ(Read(*b, "/r"), 2);
    a->SendJson("POST", "/v1/accounts:signInWithPassword", {{"email", "ann@example.com"}, {"password", "Secret123"}},
                &status);
    EXPECT_EQ(status, 200);
}

TEST_F(SharedStore, AServerKilledWithKillNineLosesNoAcknowledgedWriteAndItsSubscribersCatchUpElsewhere) {
    // Child processes inherit the environment as it is when they start, so the password has to be
    // set before the two servers are made.
    setenv("STARLUME_STORE_PASSWORD", store.password.c_str(), 1);
    ScratchFolder folderA, folderB;
    // Real processes are needed here, since a kill -9 of a server inside the test would take the
    // test with it.
    ServerProcess a({"--data", folderA.Path().string(), "--port", "0", "--store", store.connection});
    ServerProcess b({"--data", folderB.Path().string(), "--port", "0", "--store", store.connection});
    const int portA = a.Port(), portB = b.Port();
    ASSERT_GT(portA, 0);
    ASSERT_GT(portB, 0);
    const std::string auth = "?auth=" + ReadAdminToken(folderA.Path());
    ASSERT_EQ(ReadAdminToken(folderB.Path()), ReadAdminToken(folderA.Path()));
    const std::string urlA = "http://127.0.0.1:" + std::to_string(portA);
    const std::string urlB = "http://127.0.0.1:" + std::to_string(portB);
    // Both streams are open before the first write, so the one on b can be held to every
    // acknowledged write.
    EventStreamReader onA(urlA, "/busy.json" + auth), onB(urlB, "/busy.json" + auth);
    ASSERT_TRUE(onA.Next());
    ASSERT_TRUE(onB.Next());

    // The writers talk to a alone; whatever b knows of their writes has come to it through the
    // store.
    BusyWriters writers(portA, auth, 8);
    writers.AwaitAcknowledged(300);
    EXPECT_TRUE(WIFSIGNALED(a.Kill(SIGKILL)));
    writers.Join();
    ASSERT_GE(writers.Total(), 300);
    httplib::Client client("127.0.0.1", portB);
    auto read = client.Get("/busy.json" + auth);
    ASSERT_TRUE(read);
    EXPECT_TRUE(writers.HeldBy(Json::parse(read->body)));

    // The killed server's subscriber reconnects to the other and starts from everything.
    while (onA.Next(std::chrono::seconds(5))) {}
    EXPECT_TRUE(onA.Ended());
    EventStreamReader again(urlB, "/busy.json" + auth);
    auto first = again.Next();
    ASSERT_TRUE(first);
    EXPECT_TRUE(writers.HeldBy(first->data["data"]));
    // The other server's subscriber heard every acknowledged write as it happened.
    std::set<std::string> unheard;
    // The keys of all writers go into one set, so the loop can stop as soon as the last
    // acknowledged one is heard.
    for (const auto& keys : writers.Acknowledged()) unheard.insert(keys.begin(), keys.end());
    Json heard = Json::object();
    while (!unheard.empty()) {
        auto event = onB.Next();
        ASSERT_TRUE(event) << unheard.size() << " acknowledged writes not heard";
        // Event paths are relative to /busy and two keys deep: "/x/y" sets heard[x][y], which
        // rebuilds the tree in the shape HeldBy expects.
        TreePath path = ParseTreePath(event->data["path"].get<std::string>());
        ASSERT_EQ(path.size(), 2u);
        heard[path[0]][path[1]] = event->data["data"];
        // A write that was committed but whose answer was lost in the kill is heard as well; its
        // key is not in the set, and erasing it does nothing.
        unheard.erase(path[1]);
    }
    EXPECT_TRUE(writers.HeldBy(heard));
    EXPECT_EQ(b.Kill(SIGTERM), 0) << "ends the streams, so that their readers end";
}

} // namespace
} // namespace starlume::server::testing
