// The first request a client sends to the embedded server of `starlume --headless`, as a user's
// run meets it: the program is started on a data folder, the address it logs is read, and once
// the program has settled one catalogue read is timed on a fresh loopback connection, then a
// second one. The embedded server starts on its first connection, so the first read carries that
// start; the second shows the server already serving.
//   FirstRequest/0    a data folder used before (its packs published already)
//   FirstRequest/1    a new data folder each time (the build's packs are published first)
// With STARLUME_BASELINE_PROGRAM=path/to/an/earlier/starlume the same is measured for that build,
// and the ratios are printed after the run.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::milliseconds(300);

fs::path ScratchRoot() {
    static const fs::path root = fs::temp_directory_path() / ("starlume-embedded-bench-" + std::to_string(::getpid()));
    return root;
}

// starlume running headless for a while, with its standard error read through a pipe.
class Program {
public:
    Program(const std::string& executable, const fs::path& data) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        const std::string dataText = data.string();
        std::vector<std::string> arguments = {executable, "--headless", "--data", dataText, "--seconds", "120"};
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, pipeFds[1], 2);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(pipeFds[1]);
        errors_ = pipeFds[0];
    }

    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGINT);
            char buffer[4096];
            while (::read(errors_, buffer, sizeof buffer) > 0) {}
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (errors_ >= 0) ::close(errors_);
    }

    // The port of the embedded server the program logs; nothing when it ends first.
    std::optional<int> EmbeddedPort() {
        const std::string marker = "embedded server at http://127.0.0.1:";
        std::string text;
        char buffer[4096];
        while (pid_ > 0) {
            const auto got = ::read(errors_, buffer, sizeof buffer);
            if (got <= 0) return std::nullopt;
            text.append(buffer, static_cast<std::size_t>(got));
            const auto at = text.find(marker);
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                return std::atoi(text.c_str() + at + marker.size());
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    int errors_ = -1;
};

// One catalogue read on a new connection, to the end of the answer; nothing when it fails.
std::optional<double> TimedRequest(int port) {
    const auto start = Clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    bool answered = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request =
            "GET /Starlume/AssetBundles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            std::string answer;
            char buffer[16384];
            for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                answer.append(buffer, static_cast<std::size_t>(got));
            answered = answer.starts_with("HTTP/1.1 200");
        }
    }
    ::close(fd);
    if (!answered) return std::nullopt;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::map<std::string, double> g_firstMs, g_laterMs;

void Measure(benchmark::State& state, const std::string& executable, const std::string& name) {
    const bool freshFolder = state.range(0) == 1;
    const fs::path used = ScratchRoot() / (name + "-used");
    if (!freshFolder) {
        Program warmUp(executable, used);
        if (auto port = warmUp.EmbeddedPort()) TimedRequest(*port);
    }
    double first = 0, later = 0;
    int runs = 0;
    for (auto _ : state) {
        const fs::path data = freshFolder ? ScratchRoot() / (name + "-new-" + std::to_string(runs)) : used;
        std::optional<double> firstMs, laterMs;
        {
            Program program(executable, data);
            const auto port = program.EmbeddedPort();
            // A learner's first request comes once the program has started, not during its start.
            std::this_thread::sleep_for(kSettle);
            firstMs = port ? TimedRequest(*port) : std::nullopt;
            laterMs = firstMs ? TimedRequest(*port) : std::nullopt;
        }
        std::error_code ignored;
        if (freshFolder) fs::remove_all(data, ignored);
        if (!laterMs) {
            state.SkipWithError((name + ": no answer from the embedded server").c_str());
            return;
        }
        state.SetIterationTime(*firstMs / 1000.0);
        first += *firstMs;
        later += *laterMs;
        ++runs;
    }
    const std::string key = name + (freshFolder ? " (new folder)" : " (used folder)");
    g_firstMs[key] = first / runs;
    g_laterMs[key] = later / runs;
    state.counters["first_ms"] = first / runs;
    state.counters["later_ms"] = later / runs;
}

void FirstRequest(benchmark::State& state) { Measure(state, STARLUME_PROGRAM, "this build"); }

void FirstRequestBaseline(benchmark::State& state) {
    const char* baseline = std::getenv("STARLUME_BASELINE_PROGRAM");
    if (!baseline || !*baseline) {
        state.SkipWithError("set STARLUME_BASELINE_PROGRAM to an earlier starlume to compare");
        return;
    }
    Measure(state, baseline, "baseline");
}

BENCHMARK(FirstRequest)->Arg(0)->Arg(1)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstRequestBaseline)->Arg(0)->Arg(1)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintComparison() {
    for (const char* folder : {" (used folder)", " (new folder)"}) {
        const auto mine = g_firstMs.find(std::string("this build") + folder);
        const auto base = g_firstMs.find(std::string("baseline") + folder);
        if (mine == g_firstMs.end()) continue;
        std::printf("\nfirst request%s: %.2f ms, then %.2f ms", folder, mine->second,
                    g_laterMs[std::string("this build") + folder]);
        if (base != g_firstMs.end())
            std::printf("; baseline %.2f ms, then %.2f ms; first request / baseline's: %.2fx", base->second,
                        g_laterMs[std::string("baseline") + folder], mine->second / base->second);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    std::error_code ignored;
    fs::remove_all(ScratchRoot(), ignored);
    return 0;
}
