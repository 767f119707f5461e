#include "HostedFixture.h"

#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/services/Device.h"

namespace starlume::hosted::testing {

ScratchFolder::ScratchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("starlume-hosted-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

server::ServerOptions FastServerOptions(const std::filesystem::path& folder) {
    server::ServerOptions options;
    options.dataFolder = folder;
    options.passwordHashCost = server::PasswordHashCost::Minimum();
    options.keepAliveInterval = std::chrono::milliseconds(200);
    options.rulesCheckInterval = std::chrono::milliseconds(50);
    options.signInLimits.slowDelay = std::chrono::milliseconds(10);
    options.reserveLogSpace = false; // megabytes of log room per start would only slow the suite
    return options;
}

LiveServer::LiveServer(server::ServerOptions options) : options_(std::move(options)) { Restart(); }

LiveServer::~LiveServer() { Stop(); }

void LiveServer::Stop() {
    if (server_) server_->Stop();
    server_.reset();
}

void LiveServer::Restart() {
    Stop();
    options_.port = port_;
    server_ = std::make_unique<server::Server>();
    port_ = server_->Start(options_);
}

std::string LiveServer::AdminToken() const {
    std::ifstream in(options_.dataFolder / "admin.token");
    std::string token;
    std::getline(in, token);
    return token;
}

std::string LiveServer::LatestResetCode() const {
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime{};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(options_.dataFolder / "outbox", ec)) {
        if (newest.empty() || entry.last_write_time() >= newestTime) {
            newest = entry.path();
            newestTime = entry.last_write_time();
        }
    }
    if (newest.empty()) return {};
    std::ifstream in(newest);
    std::ostringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string mail = text.str();
    if (!std::regex_search(mail, match, std::regex("Reset code: ([A-Za-z0-9_-]+)"))) return {};
    return match[1];
}

bool StepUntil(sl::TestWorld& world, const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

HostedTest::HostedTest(server::ServerOptions options) : options_(std::move(options)) {}

void HostedTest::SetUp() {
    options_.dataFolder = serverFolder.path();
    server = std::make_unique<LiveServer>(options_);
    client = NewClient(clientFolder.path());
}

void HostedTest::TearDown() {
    client.reset();
    server.reset();
}

std::unique_ptr<HostedServices> HostedTest::NewClient(const std::filesystem::path& dataFolder) {
    static int count = 0;
    auto folder = dataFolder.empty() ? clientFolder.path() / ("client-" + std::to_string(++count)) : dataFolder;
    return std::make_unique<HostedServices>(HostedConfig{server->url()}, folder);
}

AuthUser HostedTest::SignUp(HostedServices& services, const std::string& email, const std::string& password) {
    auto task = services.auth().CreateUserWithEmailAndPassword(email, password);
    EXPECT_TRUE(Await(world, task));
    EXPECT_TRUE(task->isCompleted()) << task->error().code;
    return task->result();
}

} // namespace starlume::hosted::testing
