#include "RedisPeer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "FanOut.h"

namespace starlume::bench {
namespace {

const std::string kChannel = "starlume-bench";

std::optional<std::string> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        auto candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::string Command(const std::vector<std::string>& words) {
    std::string resp = "*";
    resp += std::to_string(words.size());
    resp += "\r\n";
    for (const auto& word : words) {
        resp += "$";
        resp += std::to_string(word.size());
        resp += "\r\n";
        resp += word;
        resp += "\r\n";
    }
    return resp;
}

// Reads one reply line ("+PONG", ":3", ...).
std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (::recv(fd, &c, 1, 0) == 1) {
        line += c;
        if (line.ends_with("\r\n")) return line.substr(0, line.size() - 2);
    }
    throw std::runtime_error("redis closed the connection");
}

} // namespace

std::unique_ptr<RedisPeer> RedisPeer::Start(bool durable) {
    auto program = FindOnPath("redis-server");
    if (!program) return nullptr;
    int port = FreeLoopbackPort();
    std::string folder;
    if (durable) {
        folder = (std::filesystem::temp_directory_path() / ("starlume-bench-redis-" + std::to_string(port))).string();
        std::filesystem::create_directories(folder);
    }
    pid_t pid = fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the benchmark
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        std::string portText = std::to_string(port);
        std::vector<std::string> arguments{*program, "--port", portText,     "--bind", "127.0.0.1",
                                           "--save", "",       "--loglevel", "warning"};
        if (durable) {
            for (const char* word : {"--appendonly", "yes", "--appendfsync", "always", "--dir"})
                arguments.push_back(word);
            arguments.push_back(folder);
        } else {
            arguments.push_back("--appendonly");
            arguments.push_back("no");
        }
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program->c_str(), argv.data());
        _exit(127);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ConnectLoopback(port);
        if (fd >= 0 && SendAll(fd, Command({"PING"})) && ReadLine(fd) == "+PONG")
            return std::unique_ptr<RedisPeer>(new RedisPeer(pid, port, fd, folder));
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return nullptr;
}

RedisPeer::~RedisPeer() {
    if (publisher_ >= 0) ::close(publisher_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

int RedisPeer::Connect() const { return ConnectLoopback(port_); }

bool RedisPeer::Set(int connection, const std::string& key, const std::string& value) {
    if (!SendAll(connection, Command({"SET", key, value}))) return false;
    try {
        return ReadLine(connection) == "+OK";
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::vector<int> RedisPeer::Subscribers(int count) const {
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
        int fd = ConnectLoopback(port_);
        if (fd < 0 || !SendAll(fd, Command({"SUBSCRIBE", kChannel}))) throw std::runtime_error("redis subscribe");
        // The confirmation: *3, $9 subscribe, $len channel, :1
        for (int line = 0; line < 6; ++line) ReadLine(fd);
        sockets.push_back(fd);
    }
    return sockets;
}

void RedisPeer::Publish(long seq) {
    if (!SendAll(publisher_, Command({"PUBLISH", kChannel, std::to_string(seq)}))) throw std::runtime_error("publish");
    ReadLine(publisher_);
}

std::vector<long> RedisPeer::ParseMessages(std::string& buffer) {
    // *3\r\n$7\r\nmessage\r\n$<n>\r\n<channel>\r\n$<n>\r\n<seq>\r\n
    static const std::string kHead = "message\r\n$" + std::to_string(kChannel.size()) + "\r\n" + kChannel + "\r\n$";
    std::vector<long> seqs;
    std::size_t consumed = 0;
    while (true) {
        std::size_t head = buffer.find(kHead, consumed);
        if (head == std::string::npos) break;
        std::size_t lengthEnd = buffer.find("\r\n", head + kHead.size());
        if (lengthEnd == std::string::npos) break;
        std::size_t length = std::stoul(buffer.substr(head + kHead.size(), lengthEnd - head - kHead.size()));
        std::size_t valueStart = lengthEnd + 2;
        if (buffer.size() < valueStart + length + 2) break;
        seqs.push_back(std::stol(buffer.substr(valueStart, length)));
        consumed = valueStart + length + 2;
    }
    buffer.erase(0, consumed);
    return seqs;
}

} // namespace starlume::bench
