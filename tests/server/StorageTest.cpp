// The store under strain: rows an older server stored that cannot be read back, a damaged or
// empty store at start, a store without room, and a change that fails beside changes that fit.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <barrier>
#include <fstream>
#include <thread>

#include "TestServer.h"
#include "server/Sqlite.h"

namespace starlume::server::testing {
namespace {

// What the server logs while it lives.
class LogCapture {
public:
    // Holds the last 64 log lines and drops older ones. The _mt sink takes lines from several
    // threads, as the server logs from its own.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    // The logger's list of sinks has no lock of its own. Declaring the capture before the server
    // puts the sink in before the server's threads start and takes it out after they have ended.
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    std::string Text() const {
        std::string all;
        for (const auto& line : sink_->last_formatted()) all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Writes straight into the table, past the checks a request goes through, so that rows the server
// would refuse can be planted. It is used while no server has the folder open.
void PutRow(SqliteConnection& store, const std::string& path, const std::string& value) {
    store.Prepare("INSERT INTO tree (path, value) VALUES (?1, ?2)").Bind(1, path).Bind(2, value).Run();
}

TEST(StoredRows, RowsThatCannotBeReadBackAreLeftOutOfReadsAndStreams) {
    ScratchFolder folder;
    {
        // This first server makes the database and its tables; it has to be gone before the rows
        // are planted behind its back.
        TestServer server(folder.Path());
        int status = 0;
        server.Send("PUT", "/doc.json?auth=" + server.AdminToken(), R"({"a": 1, "b": "x"})", &status);
        ASSERT_EQ(status, 200);
    }
    {
        // As an older server could leave them: a key that is a lone surrogate, a damaged value,
        // text that is not UTF-8.
        SqliteConnection store(folder.Path() / "starlume.db");
        PutRow(store, "/doc/\xED\xA0\x80", "1");
        PutRow(store, "/doc/c", "{not json");
        // The byte C3 opens a two-byte UTF-8 character, but the closing quote follows it instead
        // of a second byte.
        PutRow(store, "/doc/d", "\"\xC3\"");
    }
    LogCapture log;
    TestServer server(folder.Path());
    const std::string admin = "?auth=" + server.AdminToken();
    const Json readable = Json::parse(R"({"a": 1, "b": "x"})");
    EXPECT_EQ(server.Send("GET", "/doc.json" + admin), readable);
    // A read of the root meets the same rows and must lose just those, not the whole of /doc.
    EXPECT_EQ(server.Send("GET", "/.json" + admin), Json({{"doc", readable}}));
    EXPECT_NE(log.Text().find("left out 3 stored row(s) below /doc that cannot be read back"), std::string::npos)
        << log.Text();

    EventStreamReader stream(server.Url(), "/doc.json" + admin);
    auto first = stream.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data["data"], readable);
    int status = 0;
    // A write beside the unreadable rows must still be stored and announced.
    server.Send("PUT", "/doc/e.json" + admin, "2", &status);
    EXPECT_EQ(status, 200);
    auto change = stream.Next();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->data["path"], "/e");
}

TEST(StoreAtStart, ADamagedStoreIsRefusedAndAnEmptyOneIsSaidToBe) {
    ScratchFolder folder;
    {
        LogCapture log;
        TestServer server(folder.Path());
        EXPECT_NE(log.Text().find("a new, empty store"), std::string::npos) << log.Text();
        int status = 0;
        // Fifty values of 500 characters make the file long enough to have a whole second page to
        // overwrite below.
        for (int i = 0; i < 50; ++i)
            server.Send("PUT", "/doc/" + std::to_string(i) + ".json?auth=" + server.AdminToken(),
                        "\"" + std::string(500, 'x') + "\"", &status);
    }
    const auto store = folder.Path() / "starlume.db";
    // Read after the server has closed the store, so that the copy starts from a file in order and
    // the damage is what the test adds.
    const std::string original = [&] {
        std::ifstream in(store, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* what;
        std::string content;
        const char* expected;
    };
    std::string pageTwoOverwritten = original;
    // Bytes 4096 to 8191 are the second page when pages are 4096 bytes long. The first page, with
    // the database header, stays whole, so the file still looks like a database and the damage
    // lies further in.
    std::fill(pageTwoOverwritten.begin() + 4096, pageTwoOverwritten.begin() + 8192, '\xFF');
    const Case damaged[] = {
        {"a page overwritten", pageTwoOverwritten, "damaged"},
        {"not a database", std::string(20000, 'z'), "cannot be read"},
    };
    for (const auto& c : damaged) {
        // The temporary stream closes the file before the server starts, and truncating removes
        // what the previous case left.
        std::ofstream(store, std::ios::binary | std::ios::trunc) << c.content;
        Server server;
        try {
            // Both cases use the same folder, so a refused start also has to let go of it, or the
            // next case would fail with a different message.
            server.Start(FastOptions(folder.Path()));
            ADD_FAILURE() << c.what << ": the damaged store was served";
        } catch (const std::runtime_error& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.expected), std::string::npos) << refused.what();
            EXPECT_NE(std::string(refused.what()).find("refusing to serve"), std::string::npos) << refused.what();
        }
    }
    // Opening with trunc and writing nothing leaves a file of zero bytes. Unlike the damaged files
    // this one is served, but the log must not call it simply new.
    std::ofstream(store, std::ios::binary | std::ios::trunc);
    LogCapture log;
    TestServer emptied(folder.Path());
    EXPECT_NE(log.Text().find("empty although this folder has been served before"), std::string::npos) << log.Text();
}

class FullStore : public ::testing::Test {
protected:
    static ServerOptions Small(const std::filesystem::path& folder) {
        ServerOptions options = FastOptions(folder);
        // Room for fewer than ten of the 40 KB values that Fill writes, as the limit is exactly
        // ten times that size and the store needs space of its own.
        options.maxStoreBytes = 400 * 1024;
        return options;
    }
    ScratchFolder folder;
    // The order of the members matters: the folder must exist before the server starts on it, and
    // the token is asked of a running server.
    TestServer server{Small(folder.Path())};
    std::string admin = "?auth=" + server.AdminToken();

    // The body is sent as it stands, so a string value needs its own JSON quotes. The reply is
    // handed out only to callers that ask for it.
    int Put(const std::string& path, const std::string& body, Json* reply = nullptr) {
        int status = 0;
        Json answer = server.Send("PUT", path + ".json" + admin, body, &status);
        if (reply) *reply = answer;
        return status;
    }
    // Writes large values until the store has no room; the answer that said so.
    Json Fill() {
        const std::string large = "\"" + std::string(40 * 1024, 'f') + "\"";
        Json reply;
        // A hundred values would be ten times the limit, so the loop ends even if the limit is not
        // kept, and the test then fails.
        for (int i = 0; i < 100; ++i) {
            int status = Put("/fill/" + std::to_string(i), large, &reply);
            if (status == 507) return reply;
            EXPECT_EQ(status, 200) << reply.dump();
        }
        ADD_FAILURE() << "the store never filled up";
        return reply;
    }
};

TEST_F(FullStore, WritesAndSignUpsAreRefusedWith507WhileReadsGoOn) {
    Json full = Fill();
    EXPECT_TRUE(full["error"].get<std::string>().starts_with("Insufficient storage")) << full.dump();
    int status = 0;
    EXPECT_EQ(server.Send("GET", "/fill/0.json" + admin, "", &status).get<std::string>().size(), 40u * 1024);
    EXPECT_EQ(status, 200);

    // Account rows fill what room their pages still have; then sign-ups are refused the same way.
    Json refused;
    // The status is still 200 from the read above, so the loop starts, and it stops at the first
    // sign-up refused for lack of room.
    for (int i = 0; i < 200 && status != 507; ++i)
        refused = server.SendJson("POST", "/v1/accounts:signUp",
                                  {{"email", "user" + std::to_string(i) + "@example.com"}, {"password", "Secret123"}},
                                  &status);
    EXPECT_EQ(status, 507);
    // Account requests wrap their error in an object with a message, whereas the tree's error is
    // plain text.
    EXPECT_EQ(refused["error"]["message"], "INSUFFICIENT_STORAGE");
    server.Send("GET", "/fill/1.json" + admin, "", &status);
    EXPECT_EQ(status, 200);
}

TEST_F(FullStore, AChangeWithoutRoomFailsAloneBesideChangesThatFit) {
    constexpr int kWriters = 6;
    constexpr int kRounds = 15;
    // The counters are created while there is room, so that the rounds below merely overwrite rows
    // that exist.
    for (int w = 0; w < kWriters; ++w) ASSERT_EQ(Put("/counter/k" + std::to_string(w), "0"), 200);
    Fill();
    // Overwriting a small value in place needs no room; a large new one does. Written at the same
    // moment, they share commits, and each must get its own outcome.
    std::barrier together(kWriters + 1);
    // One list for each thread, the last for the writer of large values. The outer vector keeps
    // its size while they run, and each thread appends to its own list.
    std::vector<std::vector<int>> statuses(kWriters + 1);
    std::vector<std::thread> threads;
    for (int w = 0; w <= kWriters; ++w) {
        threads.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                // Releases all seven threads together in each round. A thread that left its loop
                // early would keep the others waiting here.
                together.arrive_and_wait();
                bool large = w == kWriters;
                // The 60 KB value is larger than the 40 KB one that Fill saw refused. Counters are
                // set to round + 1, so they end at 15, which is kRounds.
                statuses[static_cast<std::size_t>(w)].push_back(
                    large ? Put("/large/r" + std::to_string(round), "\"" + std::string(60 * 1024, 'l') + "\"")
                          : Put("/counter/k" + std::to_string(w), std::to_string(round + 1)));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int w = 0; w < kWriters; ++w)
        for (int status : statuses[static_cast<std::size_t>(w)]) EXPECT_EQ(status, 200) << "writer " << w;
    for (int status : statuses[kWriters]) EXPECT_EQ(status, 507);
    Json counters = server.Send("GET", "/counter.json" + admin);
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(counters["k" + std::to_string(w)], kRounds);
    // Nothing of the refused writes may remain, not even from a commit that went through for the
    // others.
    EXPECT_TRUE(server.Send("GET", "/large.json" + admin).is_null());
}

} // namespace
} // namespace starlume::server::testing
