// Write-to-notification latency and write rate of the realtime database with 1, 100 and 1,000
// streaming subscribers, next to redis-server publish/subscribe on the same machine and run.
// Goal: p99 under 5 ms at 100 subscribers.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>

#include "FanOut.h"
#include "RedisPeer.h"
#include "server/Server.h"

namespace {

using starlume::bench::FanOut;
using starlume::bench::FanOutFigures;

std::map<std::string, FanOutFigures> results;
std::unique_ptr<starlume::bench::RedisPeer> redis;

int LatencyWrites(int subscribers) { return subscribers >= 1000 ? 100 : subscribers >= 100 ? 300 : 1000; }

// Every "put" of a number at "/" in a server-sent event stream.
std::vector<long> ParseEventStream(std::string& buffer) {
    static const std::string kPut = "event: put\ndata: {\"data\":";
    std::vector<long> seqs;
    std::size_t at = 0;
    while ((at = buffer.find(kPut, at)) != std::string::npos) {
        std::size_t number = at + kPut.size();
        std::size_t end = buffer.find("\n\n", number);
        if (end == std::string::npos) break;
        if (std::isdigit(static_cast<unsigned char>(buffer[number]))) seqs.push_back(std::stol(buffer.substr(number)));
        at = end + 2;
    }
    std::size_t lastEvent = buffer.rfind("\n\n");
    if (lastEvent != std::string::npos && (at == std::string::npos || at > lastEvent)) buffer.erase(0, lastEvent + 2);
    return seqs;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("starlume-bench-" + std::to_string(random()));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

FanOutFigures RunStarlume(int subscribers) {
    ScratchFolder folder;
    starlume::server::Server server;
    starlume::server::ServerOptions options;
    options.dataFolder = folder.Path();
    int port = server.Start(options);
    std::string token;
    std::getline(std::ifstream(folder.Path() / "admin.token"), token);

    std::vector<int> sockets;
    const std::string request =
        "GET /bench/value.json?auth=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n";
    for (int i = 0; i < subscribers; ++i) {
        int fd = starlume::bench::ConnectLoopback(port);
        if (fd < 0 || !starlume::bench::SendAll(fd, request)) throw std::runtime_error("subscriber connect");
        sockets.push_back(fd);
    }
    // Every stream must be registered (its first event received) before the first write.
    for (int fd : sockets) {
        std::string seen;
        char chunk[4096];
        while (seen.find("event: put") == std::string::npos) {
            ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) throw std::runtime_error("subscriber stream ended");
            seen.append(chunk, static_cast<std::size_t>(got));
        }
    }
    httplib::Client writer("127.0.0.1", port);
    writer.set_keep_alive(true);
    writer.set_tcp_nodelay(true);
    const std::string target = "/bench/value.json?print=silent&auth=" + token;
    FanOut fanOut(std::move(sockets), ParseEventStream);
    auto figures = fanOut.Run(
        [&](long seq) {
            auto result = writer.Put(target, std::to_string(seq), "application/json");
            if (!result || result->status != 204) throw std::runtime_error("write refused");
        },
        LatencyWrites(subscribers), LatencyWrites(subscribers));
    return figures;
}

FanOutFigures RunRedis(int subscribers) {
    FanOut fanOut(redis->Subscribers(subscribers), starlume::bench::RedisPeer::ParseMessages);
    return fanOut.Run([](long seq) { redis->Publish(seq); }, LatencyWrites(subscribers), LatencyWrites(subscribers));
}

void Report(benchmark::State& state, const std::string& name, const FanOutFigures& figures) {
    state.counters["p50_us"] = figures.p50Micros;
    state.counters["p99_us"] = figures.p99Micros;
    state.counters["writes_per_s"] = figures.writesPerSecond;
    results[name + "/" + std::to_string(state.range(0))] = figures;
}

void BM_StarlumeFanOut(benchmark::State& state) {
    FanOutFigures figures;
    for (auto _ : state) figures = RunStarlume(static_cast<int>(state.range(0)));
    Report(state, "starlume", figures);
}

void BM_RedisFanOut(benchmark::State& state) {
    if (!redis) {
        state.SkipWithError("redis-server is not installed; no comparison");
        for (auto _ : state) {}
        return;
    }
    FanOutFigures figures;
    for (auto _ : state) figures = RunRedis(static_cast<int>(state.range(0)));
    Report(state, "redis", figures);
}

BENCHMARK(BM_StarlumeFanOut)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedisFanOut)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintComparison() {
    std::printf("\n%-12s %12s %12s %14s | %14s %14s %16s\n", "subscribers", "p50 (us)", "p99 (us)", "writes/s",
                "p50 ratio", "p99 ratio", "writes/s ratio");
    for (int n : {1, 100, 1000}) {
        auto ours = results.find("starlume/" + std::to_string(n));
        if (ours == results.end()) continue;
        auto theirs = results.find("redis/" + std::to_string(n));
        const auto& s = ours->second;
        std::printf("%-12d %12.0f %12.0f %14.0f", n, s.p50Micros, s.p99Micros, s.writesPerSecond);
        if (theirs != results.end() && theirs->second.p50Micros > 0) {
            const auto& r = theirs->second;
            std::printf(" | %13.1fx %13.1fx %15.2fx\n", s.p50Micros / r.p50Micros, s.p99Micros / r.p99Micros,
                        s.writesPerSecond / r.writesPerSecond);
        } else {
            std::printf(" | %14s %14s %16s\n", "-", "-", "-");
        }
    }
    std::printf("(ratios are starlume-server over redis-server pub/sub; latency: lower is better, writes/s: higher)\n");
    if (!redis) std::printf("redis-server was not found on the PATH: comparison skipped\n");
    auto goal = results.find("starlume/100");
    if (goal != results.end())
        std::printf("goal p99 < 5 ms at 100 subscribers: %s (%.2f ms)\n",
                    goal->second.p99Micros < 5000 ? "met" : "NOT met", goal->second.p99Micros / 1000);
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    redis = starlume::bench::RedisPeer::Start();
    benchmark::RunSpecifiedBenchmarks();
    PrintComparison();
    redis.reset();
    benchmark::Shutdown();
    return 0;
}
