// Many clients at once on loopback: every one signs up, writes and reads its own record, and a
// subscriber sees each client's changes in the order that client made them.
#include <gtest/gtest.h>

#include <barrier>
#include <map>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

TEST(Concurrency, HundredClientsWorkAtOnceWithoutLosingAChange) {
    constexpr int kClients = 100;
    ScratchFolder folder;
    TestServer server(folder.Path());
    EventStreamReader everything(server.Url(), "/users.json?auth=" + server.AdminToken());
    ASSERT_TRUE(everything.Next());

    std::vector<std::string> uids(kClients);
    std::vector<std::string> failures(kClients);
    std::barrier start(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            start.arrive_and_wait();
            httplib::Client client("127.0.0.1", server.Port());
            client.set_read_timeout(20);
            auto created = client.Post(
                "/v1/accounts:signUp",
                Json{{"email", "user" + std::to_string(i) + "@example.com"}, {"password", "Secret123"}}.dump(),
                "application/json");
            if (!created || created->status != 200)
                return void(failures[i] =
                                "sign-up failed: " + (created ? created->body : httplib::to_string(created.error())));
            Json session = Json::parse(created->body);
            std::string uid = session["localId"];
            std::string target = "/users/" + uid + ".json?auth=" + session["idToken"].get<std::string>();
            auto put = client.Put(target, Json{{"step", 1}, {"client", i}}.dump(), "application/json");
            auto patch = client.Patch(target, R"({"step": 2})", "application/json");
            auto read = client.Get(target);
            if (!put || !patch || !read || read->status != 200) return void(failures[i] = "request failed");
            if (Json::parse(read->body) != Json{{"step", 2}, {"client", i}}) failures[i] = "read " + read->body;
            uids[i] = uid;
        });
    }
    for (auto& client : clients) client.join();
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(failures[i], "") << "client " << i;

    // Per user: the put of step 1, then the patch of step 2.
    std::map<std::string, std::vector<std::string>> seen;
    for (int received = 0; received < 2 * kClients; ++received) {
        auto event = everything.Next();
        ASSERT_TRUE(event) << "after " << received << " events";
        std::string path = event->data["path"];
        seen[path.substr(1)].push_back(event->name);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kClients));
    for (const auto& uid : uids) EXPECT_EQ(seen[uid], (std::vector<std::string>{"put", "patch"})) << uid;
}

} // namespace
} // namespace starlume::server::testing
