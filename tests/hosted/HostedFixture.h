#pragma once
// Support for the client suites: a real server on loopback over a scratch folder, a client of it
// with its own scratch data folder, and waits that step a test world until something happened
// (bounded, sleeping a few milliseconds per frame while the network works).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/TestWorld.h"
#include "platform/hosted/HostedServices.h"
#include "server/Server.h"

namespace starlume::hosted::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Cheapest password hashing, fast keep-alives and rule checks.
server::ServerOptions FastServerOptions(const std::filesystem::path& folder);

// A server that can be stopped and started again on the same port.
class LiveServer {
public:
    explicit LiveServer(server::ServerOptions options);
    ~LiveServer();
    void Stop();
    void Restart();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const server::ServerOptions& options() const { return options_; }
    std::string AdminToken() const;
    // The reset code of the newest mail in the outbox, or empty.
    std::string LatestResetCode() const;

private:
    server::ServerOptions options_;
    std::unique_ptr<server::Server> server_;
    int port_ = 0;
};

// Steps `world` until `done` holds; false after `timeout`.
bool StepUntil(sl::TestWorld& world, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

template <typename T>
bool Await(sl::TestWorld& world, const TaskPtr<T>& task, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return StepUntil(
        world, [&] { return task->isDone(); }, timeout);
}

class HostedTest : public ::testing::Test {
protected:
    explicit HostedTest(server::ServerOptions options);
    HostedTest() : HostedTest(FastServerOptions({})) {}
    void SetUp() override;
    void TearDown() override;

    // A client of the server with its own data folder (or `dataFolder`).
    std::unique_ptr<HostedServices> NewClient(const std::filesystem::path& dataFolder = {});
    // Signs `client` up and waits; fails the test when it does not work.
    AuthUser SignUp(HostedServices& client, const std::string& email, const std::string& password = "Secret123");
    // Waits for `task` and expects it to complete.
    template <typename T> void ExpectCompleted(const TaskPtr<T>& task) {
        ASSERT_TRUE(Await(world, task)) << "the task did not end";
        EXPECT_TRUE(task->isCompleted()) << task->error().code << ": " << task->error().message;
    }
    // Waits for `task` and returns its error code, or "completed".
    template <typename T> std::string Outcome(const TaskPtr<T>& task) {
        if (!Await(world, task)) return "still running";
        return task->isCompleted() ? "completed" : task->error().code;
    }

    sl::TestWorld world;
    ScratchFolder serverFolder;
    ScratchFolder clientFolder;
    std::unique_ptr<LiveServer> server;
    std::unique_ptr<HostedServices> client;

private:
    server::ServerOptions options_;
};

} // namespace starlume::hosted::testing
