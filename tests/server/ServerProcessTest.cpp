// The server's life on a data folder: the executable as a child process (its first line,
// acknowledged writes that survive kill -9, the admin command line) and one server per folder.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

// One run of the executable with its standard output on a pipe.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> arguments) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            std::string program = STARLUME_SERVER_EXECUTABLE;
            argv.push_back(program.data());
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~ServerProcess() {
        if (pid_ > 0) Kill(SIGKILL);
        close(out_);
    }

    // Standard output up to the first line break, waiting at most `timeout`.
    std::string FirstLine(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (line.find('\n') == std::string::npos) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd descriptor{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[256];
            ssize_t got = read(out_, buffer, sizeof buffer);
            if (got <= 0) break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        return line.substr(0, line.find('\n'));
    }
    int Port() {
        std::string line = FirstLine();
        const std::string prefix = "listening on http://127.0.0.1:";
        if (!line.starts_with(prefix)) {
            ADD_FAILURE() << "unexpected first line: " << line;
            return 0;
        }
        return std::stoi(line.substr(prefix.size()));
    }
    int Kill(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    pid_t Pid() const { return pid_; }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

std::string ReadAdminToken(const std::filesystem::path& folder) {
    std::ifstream in(folder / "admin.token");
    std::string token;
    std::getline(in, token);
    return token;
}

TEST(ServerProcess, AcknowledgedWritesSurviveKillNine) {
    ScratchFolder folder;
    const std::string data = folder.Path().string();
    std::vector<std::string> keys;
    // Writers that share commits, killed in the middle of writing: every write they saw answered
    // must be there after the restart.
    constexpr int kWriters = 8;
    std::vector<std::vector<std::string>> acknowledged(kWriters);
    {
        ServerProcess server({"--data", data, "--port", "0"});
        int port = server.Port();
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        std::string auth = "?auth=" + ReadAdminToken(folder.Path());
        for (int i = 0; i < 20; ++i) {
            auto result = client.Post("/journal.json" + auth, Json{{"entry", i}}.dump(), "application/json");
            ASSERT_TRUE(result);
            ASSERT_EQ(result->status, 200);
            keys.push_back(Json::parse(result->body)["name"]);
        }
        auto last = client.Put("/last.json" + auth, R"({"acknowledged": true})", "application/json");
        ASSERT_TRUE(last);
        ASSERT_EQ(last->status, 200);

        std::atomic<int> total{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                httplib::Client writer("127.0.0.1", port);
                writer.set_read_timeout(5);
                const std::string target = "/busy/w" + std::to_string(w) + ".json" + auth;
                for (int i = 0;; ++i) {
                    auto result = writer.Post(target, Json{{"i", i}}.dump(), "application/json");
                    if (!result || result->status != 200) return; // the server is gone
                    acknowledged[w].push_back(Json::parse(result->body)["name"]);
                    ++total;
                }
            });
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (total < 400 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        int status = server.Kill(SIGKILL);
        for (auto& writer : writers) writer.join();
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_GE(total.load(), 400);
    }
    ServerProcess restarted({"--data", data, "--port", "0"});
    int port = restarted.Port();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto result = client.Get("/.json?auth=" + ReadAdminToken(folder.Path()));
    ASSERT_TRUE(result);
    Json root = Json::parse(result->body);
    EXPECT_EQ(root["last"]["acknowledged"], true);
    ASSERT_EQ(root["journal"].size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(root["journal"][keys[i]]["entry"], i);
    for (int w = 0; w < kWriters; ++w) {
        const Json& written = root["busy"]["w" + std::to_string(w)];
        for (std::size_t i = 0; i < acknowledged[w].size(); ++i)
            ASSERT_EQ(written.value(acknowledged[w][i], Json())["i"], i) << "writer " << w << ", write " << i;
    }
    EXPECT_EQ(restarted.Kill(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "server.json"));
}

TEST(ServerProcess, RaisesItsOpenFileLimitAsFarAsAllowed) {
    ScratchFolder folder;
    ServerProcess server({"--data", folder.Path().string(), "--port", "0"});
    ASSERT_GT(server.Port(), 0);
    std::ifstream limits("/proc/" + std::to_string(server.Pid()) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (!line.starts_with("Max open files")) continue;
        std::istringstream fields(line.substr(14));
        std::string soft, hard;
        fields >> soft >> hard;
        EXPECT_EQ(soft, hard) << line;
        return;
    }
    ADD_FAILURE() << "no open-file limit in the process's limits";
}

TEST(ServerProcess, AdminCommandLineTakesTheDataFolderBeforeOrAfterTheCommand) {
    ScratchFolder folder;
    ScratchFolder source;
    const std::string data = folder.Path().string();
    std::ofstream(source.Path() / "Comets.zip") << "zip";
    {
        TestServer server(folder.Path());
        server.SignUp("ann@example.com");
        ServerProcess publish({"admin", "publish", "--data", data, "--category", "Comets", "--file",
                               (source.Path() / "Comets.zip").string(), "--version", "2"});
        EXPECT_EQ(publish.Wait(), 0);
        ServerProcess notify(
            {"admin", "--data", data, "notify", "--user", "ann@example.com", "--title", "T", "--message", "M"});
        EXPECT_EQ(notify.Wait(), 0);
        Json catalogue = server.Send("GET", "/Starlume/AssetBundles.json");
        EXPECT_EQ(catalogue["Comets"]["Version"], 2);
        EXPECT_EQ(catalogue["Comets"]["FileSize"], 3);
    }
    ServerProcess users({"admin", "users", "--data", data});
    EXPECT_NE(users.FirstLine().find("\tann@example.com"), std::string::npos);
    EXPECT_EQ(users.Wait(), 0);
    ServerProcess missing({"admin", "notify", "--data", data, "--title", "T", "--message", "M"});
    EXPECT_NE(missing.Wait(), 0);
}

TEST(DataFolderUse, ASecondServerOnTheSameFolderIsRefused) {
    ScratchFolder folder;
    TestServer first(folder.Path());
    Server second;
    EXPECT_THROW(second.Start(FastOptions(folder.Path())), std::runtime_error);
    EXPECT_EQ(first.Send("GET", "/Starlume/AssetBundles.json"), Json());
}

} // namespace
} // namespace starlume::server::testing
