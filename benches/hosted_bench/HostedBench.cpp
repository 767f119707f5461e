// The hosted services under load, each case next to a peer on the same machine and in the same
// run: this build's starlume-server, an earlier build's when STARLUME_BASELINE_SERVER names its
// executable (for before/after ratios), and redis-server.
//  - durable write rates: one writer, and 20 at once (redis syncing its append-only file at every
//    write); goal: one writer at least redis's rate, 20 writers at least 3x the earlier build's;
//  - write-to-notification latency with 1, 100 and 1,000 subscribers (redis publish/subscribe);
//    the 100-subscriber case runs 7 times, goal p99 under 5 ms in every run;
//  - a request on a reused connection;
//  - a minute of well-behaved clients beside hostile ones (HostileLoad.h); goal p99 under 10 ms
//    with the server's memory and descriptors flat. STARLUME_LOAD_SECONDS shortens it.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "FanOut.h"
#include "HostileLoad.h"
#include "HttpConnection.h"
#include "RedisPeer.h"
#include "ServerProcess.h"

namespace {

using namespace starlume::bench;
using Clock = std::chrono::steady_clock;

enum class Peer { Starlume, Baseline, Redis };

const char* PeerName(Peer peer) {
    switch (peer) {
    case Peer::Starlume: return "starlume";
    case Peer::Baseline: return "baseline";
    case Peer::Redis: return "redis";
    }
    return "";
}

std::string baselineServer;
std::unique_ptr<RedisPeer> redisPubSub;
std::unique_ptr<RedisPeer> redisDurable;
std::map<std::string, std::map<std::string, double>> results; // case -> peer -> figure

std::unique_ptr<ServerProcess> StartServer(Peer peer) {
    const std::string executable = peer == Peer::Baseline ? baselineServer : STARLUME_SERVER_EXECUTABLE;
    if (executable.empty()) return nullptr;
    return ServerProcess::Start(executable);
}

// Runs `body`, turning a failure into the case's error instead of the end of the program.
template <typename Body> void Guarded(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Skips the case when its peer is missing; true when it may run.
bool PeerAvailable(benchmark::State& state, Peer peer) {
    const char* missing = nullptr;
    if (peer == Peer::Baseline && baselineServer.empty()) missing = "STARLUME_BASELINE_SERVER is not set";
    if (peer == Peer::Redis && !redisPubSub) missing = "redis-server is not installed";
    if (!missing) return true;
    state.SkipWithError(missing);
    for (auto _ : state) {}
    return false;
}

void Record(benchmark::State& state, const std::string& name, Peer peer, const std::string& counter, double value) {
    state.counters[counter] = value;
    results[name][PeerName(peer)] = value;
}

// Durable writes from `writers` clients at once, `perWriter` each; writes a second.
double DurableWriteRate(Peer peer, int writers, int perWriter) {
    std::unique_ptr<ServerProcess> server;
    if (peer != Peer::Redis) server = StartServer(peer);
    if (peer != Peer::Redis && !server) throw std::runtime_error("the server did not start");
    std::barrier start(writers + 1);
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            const std::string key = "w" + std::to_string(w);
            int redis = peer == Peer::Redis ? redisDurable->Connect() : -1;
            std::unique_ptr<HttpConnection> http;
            if (server) http = std::make_unique<HttpConnection>(server->Port());
            const std::string target =
                server ? "/bench/" + key + ".json?print=silent&auth=" + server->AdminToken() : std::string();
            start.arrive_and_wait();
            for (int i = 0; i < perWriter; ++i) {
                bool ok = redis >= 0 ? RedisPeer::Set(redis, key, std::to_string(i))
                                     : http->Request("PUT", target, std::to_string(i)) == 204;
                if (!ok) ++failures;
            }
            if (redis >= 0) ::close(redis);
        });
    }
    start.arrive_and_wait();
    auto began = Clock::now();
    for (auto& thread : threads) thread.join();
    double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (failures > 0) throw std::runtime_error(std::to_string(failures.load()) + " writes failed");
    return writers * perWriter / seconds;
}

void BM_SequentialWrites(benchmark::State& state, Peer peer) {
    if (!PeerAvailable(state, peer)) return;
    Guarded(state, [&] {
        double rate = 0;
        for (auto _ : state) rate = DurableWriteRate(peer, 1, 1000);
        Record(state, "sequential writes/s", peer, "writes_per_s", rate);
    });
}

void BM_ConcurrentWrites(benchmark::State& state, Peer peer) {
    if (!PeerAvailable(state, peer)) return;
    Guarded(state, [&] {
        double rate = 0;
        for (auto _ : state) rate = DurableWriteRate(peer, 20, 250);
        Record(state, "20 writers writes/s", peer, "writes_per_s", rate);
    });
}

int LatencyWrites(int subscribers) { return subscribers >= 1000 ? 100 : subscribers >= 100 ? 300 : 1000; }

FanOutFigures ServerFanOut(Peer peer, int subscribers) {
    auto server = StartServer(peer);
    if (!server) throw std::runtime_error("the server did not start");
    const std::string& token = server->AdminToken();
    std::vector<int> sockets;
    const std::string request =
        "GET /bench/value.json?auth=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n";
    for (int i = 0; i < subscribers; ++i) {
        int fd = ConnectLoopback(server->Port());
        if (fd < 0 || !SendAll(fd, request)) throw std::runtime_error("subscriber connect");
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
    HttpConnection writer(server->Port());
    const std::string target = "/bench/value.json?print=silent&auth=" + token;
    FanOut fanOut(std::move(sockets), ParseEventStream);
    return fanOut.Run(
        [&](long seq) {
            if (writer.Request("PUT", target, std::to_string(seq)) != 204) throw std::runtime_error("write refused");
        },
        LatencyWrites(subscribers), LatencyWrites(subscribers));
}

FanOutFigures RedisFanOut(int subscribers) {
    FanOut fanOut(redisPubSub->Subscribers(subscribers), RedisPeer::ParseMessages);
    return fanOut.Run([](long seq) { redisPubSub->Publish(seq); }, LatencyWrites(subscribers),
                      LatencyWrites(subscribers));
}

void BM_FanOut(benchmark::State& state, Peer peer) {
    if (!PeerAvailable(state, peer)) return;
    Guarded(state, [&] {
        const int subscribers = static_cast<int>(state.range(0));
        const int runs = subscribers == 100 ? 7 : 1;
        std::vector<FanOutFigures> all;
        for (auto _ : state)
            for (int run = 0; run < runs; ++run)
                all.push_back(peer == Peer::Redis ? RedisFanOut(subscribers) : ServerFanOut(peer, subscribers));
        auto worst = *std::max_element(all.begin(), all.end(),
                                       [](const auto& a, const auto& b) { return a.p99Micros < b.p99Micros; });
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.p50Micros < b.p50Micros; });
        const std::string name = std::to_string(subscribers) + " subscribers";
        Record(state, name + " p50 us", peer, "p50_us", all[all.size() / 2].p50Micros);
        Record(state, name + " worst p99 us", peer, "worst_p99_us", worst.p99Micros);
        if (runs > 1) {
            std::string each;
            for (const auto& figures : all) each += " " + std::to_string(static_cast<long>(figures.p99Micros));
            std::printf("%s, %s: p99 of each run (us):%s\n", PeerName(peer), name.c_str(), each.c_str());
        }
    });
}

void BM_ReusedConnection(benchmark::State& state, Peer peer) {
    if (!PeerAvailable(state, peer)) return;
    Guarded(state, [&] {
        auto server = StartServer(peer);
        if (!server) throw std::runtime_error("the server did not start");
        HttpConnection connection(server->Port());
        const std::string target = "/bench/value.json?auth=" + server->AdminToken();
        std::vector<double> micros;
        for (auto _ : state) {
            for (int i = 0; i < 200; ++i) {
                auto began = Clock::now();
                if (connection.Request("GET", target) != 200) throw std::runtime_error("read refused");
                micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
            }
        }
        std::sort(micros.begin(), micros.end());
        Record(state, "reused-connection read p50 us", peer, "p50_us", micros[micros.size() / 2]);
    });
}

void BM_HostileLoad(benchmark::State& state, Peer peer) {
    if (!PeerAvailable(state, peer)) return;
    Guarded(state, [&] {
        LoadSettings settings;
        if (const char* seconds = std::getenv("STARLUME_LOAD_SECONDS"))
            settings.duration = std::chrono::seconds(std::atoi(seconds));
        LoadFigures figures;
        for (auto _ : state) {
            auto server = StartServer(peer);
            if (!server) throw std::runtime_error("the server did not start");
            figures = RunHostileLoad(*server, settings);
        }
        const double mb = 1024.0 * 1024.0;
        Record(state, "hostile load p50 us", peer, "p50_us", figures.p50Micros);
        Record(state, "hostile load p99 us", peer, "p99_us", figures.p99Micros);
        state.counters["max_us"] = figures.maxMicros;
        state.counters["delivered"] = static_cast<double>(figures.delivered);
        state.counters["expected"] = static_cast<double>(figures.expected);
        std::printf(
            "%s hostile load: p50 %.0f us, p99 %.0f us, max %.0f us; %ld of %ld events delivered, %ld writes "
            "failed; RSS %.1f -> %.1f MB (max %.1f); descriptors %zu -> %zu (max %zu); idle streams dropped %ld "
            "times, trickling connections cut %ld times\n",
            PeerName(peer), figures.p50Micros, figures.p99Micros, figures.maxMicros, figures.delivered,
            figures.expected, figures.writeFailures, figures.residentStart / mb, figures.residentEnd / mb,
            figures.residentMax / mb, figures.descriptorsStart, figures.descriptorsEnd, figures.descriptorsMax,
            figures.idleStreamsDropped, figures.tricklersCut);
    });
}

#define STARLUME_PEERS(bm)                                                                                             \
    BENCHMARK_CAPTURE(bm, starlume, Peer::Starlume)->Iterations(1)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK_CAPTURE(bm, baseline, Peer::Baseline)->Iterations(1)->Unit(benchmark::kMillisecond)

STARLUME_PEERS(BM_SequentialWrites);
BENCHMARK_CAPTURE(BM_SequentialWrites, redis, Peer::Redis)->Iterations(1)->Unit(benchmark::kMillisecond);
STARLUME_PEERS(BM_ConcurrentWrites);
BENCHMARK_CAPTURE(BM_ConcurrentWrites, redis, Peer::Redis)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FanOut, starlume, Peer::Starlume)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1);
BENCHMARK_CAPTURE(BM_FanOut, baseline, Peer::Baseline)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1);
BENCHMARK_CAPTURE(BM_FanOut, redis, Peer::Redis)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1);
STARLUME_PEERS(BM_ReusedConnection);
STARLUME_PEERS(BM_HostileLoad);

void PrintComparison() {
    std::printf("\n%-34s %14s %14s %14s | %16s %16s\n", "case", "starlume", "baseline", "redis", "starlume/baseline",
                "starlume/redis");
    for (const auto& [name, figures] : results) {
        auto figure = [&](const char* peer) {
            auto it = figures.find(peer);
            return it == figures.end() ? -1.0 : it->second;
        };
        double ours = figure("starlume"), before = figure("baseline"), redis = figure("redis");
        auto cell = [](double value) {
            char text[32];
            if (value < 0) std::snprintf(text, sizeof text, "-");
            else std::snprintf(text, sizeof text, "%.0f", value);
            return std::string(text);
        };
        auto ratio = [&](double other) {
            char text[32];
            if (ours < 0 || other <= 0) std::snprintf(text, sizeof text, "-");
            else std::snprintf(text, sizeof text, "%.2fx", ours / other);
            return std::string(text);
        };
        std::printf("%-34s %14s %14s %14s | %16s %16s\n", name.c_str(), cell(ours).c_str(), cell(before).c_str(),
                    cell(redis).c_str(), ratio(before).c_str(), ratio(redis).c_str());
    }
    std::printf("(writes/s: higher is better; latencies: lower is better)\n");
    if (baselineServer.empty()) std::printf("STARLUME_BASELINE_SERVER not set: no before/after figures\n");
    if (!redisPubSub) std::printf("redis-server was not found on the PATH: comparison skipped\n");
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    if (const char* baseline = std::getenv("STARLUME_BASELINE_SERVER")) baselineServer = baseline;
    redisPubSub = RedisPeer::Start();
    redisDurable = RedisPeer::Start(true);
    benchmark::RunSpecifiedBenchmarks();
    PrintComparison();
    redisPubSub.reset();
    redisDurable.reset();
    benchmark::Shutdown();
    return 0;
}
