// The hosted services under load, each case next to a peer on the same machine and in the same
// run: this build's starlume-server, an earlier build's when STARLUME_BASELINE_SERVER names its
// executable (for before/after ratios), and redis-server. The peers take turns round by round.
//  - durable write rates: one writer, and 20 at once (redis syncing its append-only file at every
//    write); goal: one writer at least redis's rate, 20 writers at least 3x the earlier build's;
//  - write-to-notification latency with 1, 100 and 1,000 subscribers (redis publish/subscribe);
//    the 100-subscriber case runs 7 times, goal p99 under 5 ms in every run;
//  - a request on a reused connection (it must not wait for the client's delayed acknowledgement);
//  - small writes beside one client writing 14 MB values over and over: their worst wait;
//  - a minute of well-behaved clients beside hostile ones (HostileLoad.h); goal p99 under 10 ms
//    with the server's memory and descriptors flat. STARLUME_LOAD_SECONDS shortens it;
//  - three servers on one PostgreSQL store against one on SQLite (ScaleOut.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
#include "ScaleOut.h"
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

// The peers a case compares, in the order each round runs them.
std::vector<Peer> PeersOf(bool withRedis) {
    std::vector<Peer> peers{Peer::Starlume};
    if (!baselineServer.empty()) peers.push_back(Peer::Baseline);
    if (withRedis && redisPubSub) peers.push_back(Peer::Redis);
    return peers;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// How long one small overwrite and its sync take on the scratch disk now, for scale.
double DiskSyncMicros() {
    auto file = std::filesystem::temp_directory_path() / ("starlume-bench-sync-" + std::to_string(::getpid()));
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 0;
    std::vector<double> micros;
    char block[512] = {};
    for (int i = 0; i < 50; ++i) {
        auto began = Clock::now();
        [[maybe_unused]] auto written = ::pwrite(fd, block, sizeof block, 0);
        ::fdatasync(fd);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
    }
    ::close(fd);
    std::filesystem::remove(file);
    return Median(micros);
}

// Runs `measure` for every peer, `rounds` times, the peers taking turns in each round, so that
// they meet the same machine (the disk's sync time drifts by the minute); gives each peer's figures.
template <typename Figures, typename Measure>
std::map<Peer, std::vector<Figures>> Interleaved(const std::vector<Peer>& peers, int rounds, Measure measure) {
    std::map<Peer, std::vector<Figures>> figures;
    for (int round = 0; round < rounds; ++round)
        for (Peer peer : peers) figures[peer].push_back(measure(peer));
    return figures;
}

void RecordMedians(benchmark::State& state, const std::string& name, const std::map<Peer, std::vector<double>>& all) {
    for (const auto& [peer, values] : all) Record(state, name, peer, std::string(PeerName(peer)), Median(values));
    results[name]["disk sync us"] = DiskSyncMicros();
}

void BM_SequentialWrites(benchmark::State& state) {
    Guarded(state, [&] {
        for (auto _ : state) {
            auto all = Interleaved<double>(PeersOf(true), 3, [](Peer peer) { return DurableWriteRate(peer, 1, 1000); });
            RecordMedians(state, "sequential writes/s", all);
        }
    });
}

void BM_ConcurrentWrites(benchmark::State& state) {
    Guarded(state, [&] {
        for (auto _ : state) {
            auto all = Interleaved<double>(PeersOf(true), 3, [](Peer peer) { return DurableWriteRate(peer, 20, 250); });
            RecordMedians(state, "20 writers writes/s", all);
        }
    });
}

int LatencyWrites(int subscribers) { return subscribers >= 1000 ? 100 : subscribers >= 100 ? 300 : 1000; }

// Subscribers come from several loopback addresses, as many clients would.
std::string SubscriberAddress(int i) { return "127.0.5." + std::to_string(1 + i / 200); }

FanOutFigures ServerFanOut(Peer peer, int subscribers) {
    auto server = StartServer(peer);
    if (!server) throw std::runtime_error("the server did not start");
    return MeasureServerFanOut({server->Port()}, server->AdminToken(), subscribers, LatencyWrites(subscribers),
                               SubscriberAddress);
}

FanOutFigures RedisFanOut(int subscribers) {
    FanOut fanOut(redisPubSub->Subscribers(subscribers), RedisPeer::ParseMessages);
    return fanOut.Run([](long seq) { redisPubSub->Publish(seq); }, LatencyWrites(subscribers),
                      LatencyWrites(subscribers));
}

void BM_FanOut(benchmark::State& state) {
    Guarded(state, [&] {
        const int subscribers = static_cast<int>(state.range(0));
        const int rounds = subscribers == 100 ? 7 : 3;
        for (auto _ : state) {
            auto all = Interleaved<FanOutFigures>(PeersOf(true), rounds, [&](Peer peer) {
                return peer == Peer::Redis ? RedisFanOut(subscribers) : ServerFanOut(peer, subscribers);
            });
            const std::string name = std::to_string(subscribers) + " subscribers";
            std::map<Peer, std::vector<double>> p50, worst;
            for (const auto& [peer, runs] : all) {
                std::string each;
                double highest = 0;
                for (const auto& figures : runs) {
                    p50[peer].push_back(figures.p50Micros);
                    highest = std::max(highest, figures.p99Micros);
                    each += " " + std::to_string(static_cast<long>(figures.p99Micros));
                }
                worst[peer] = {highest};
                std::printf("%s, %s: p99 of each run (us):%s\n", PeerName(peer), name.c_str(), each.c_str());
            }
            RecordMedians(state, name + " p50 us (median run)", p50);
            RecordMedians(state, name + " p99 us (worst run)", worst);
        }
    });
}

void BM_ReusedConnection(benchmark::State& state) {
    Guarded(state, [&] {
        for (auto _ : state) {
            auto all = Interleaved<double>(PeersOf(false), 3, [](Peer peer) {
                auto server = StartServer(peer);
                if (!server) throw std::runtime_error("the server did not start");
                HttpConnection connection(server->Port());
                const std::string target = "/bench/value.json?auth=" + server->AdminToken();
                std::vector<double> micros;
                for (int i = 0; i < 200; ++i) {
                    auto began = Clock::now();
                    if (connection.Request("GET", target) != 200) throw std::runtime_error("read refused");
                    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
                }
                return Median(micros);
            });
            RecordMedians(state, "reused-connection read p50 us", all);
        }
    });
}

// A 14 MB value: one text, or an object of many short leaves.
std::string LargeValue(bool manyLeaves) {
    if (!manyLeaves) return "\"" + std::string(14 * 1000 * 1000, 'x') + "\"";
    std::string large = "{";
    for (int i = 0; large.size() < 14 * 1000 * 1000; ++i)
        large += "\"k" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\",";
    large.back() = '}';
    return large;
}

// Small writes by one client while another writes a 14 MB value over and over: the small writes'
// worst wait, in microseconds.
double WorstWaitBesideALargeWrite(Peer peer, bool manyLeaves) {
    auto server = StartServer(peer);
    if (!server) throw std::runtime_error("the server did not start");
    const std::string large = LargeValue(manyLeaves);
    const std::string auth = "?print=silent&auth=" + server->AdminToken();
    std::atomic<bool> stop{false};
    std::thread heavy([&] {
        HttpConnection connection(server->Port(), "127.0.6.1");
        while (!stop) connection.Request("PUT", "/bench/large.json" + auth, large);
    });
    HttpConnection small(server->Port());
    std::vector<double> micros;
    auto end = Clock::now() + std::chrono::seconds(8);
    for (int i = 0; Clock::now() < end; ++i) {
        auto began = Clock::now();
        if (small.Request("PUT", "/bench/small.json" + auth, std::to_string(i)) != 204)
            throw std::runtime_error("small write refused");
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
    }
    stop = true;
    heavy.join();
    return *std::max_element(micros.begin(), micros.end());
}

void BM_WritesBesideALargeOne(benchmark::State& state) {
    Guarded(state, [&] {
        const bool manyLeaves = state.range(0) == 1;
        for (auto _ : state) {
            auto all = Interleaved<double>(PeersOf(false), 1,
                                           [&](Peer peer) { return WorstWaitBesideALargeWrite(peer, manyLeaves); });
            RecordMedians(
                state, std::string("small write beside 14 MB ") + (manyLeaves ? "of 1M leaves" : "text") + ", worst us",
                all);
        }
    });
}

void BM_HostileLoad(benchmark::State& state) {
    Guarded(state, [&] {
        LoadSettings settings;
        if (const char* seconds = std::getenv("STARLUME_LOAD_SECONDS"))
            settings.duration = std::chrono::seconds(std::atoi(seconds));
        std::vector<Peer> peers{Peer::Starlume};
        if (std::getenv("STARLUME_LOAD_BASELINE") && !baselineServer.empty()) peers.push_back(Peer::Baseline);
        for (auto _ : state) {
            for (Peer peer : peers) {
                auto server = StartServer(peer);
                if (!server) throw std::runtime_error("the server did not start");
                LoadFigures figures = RunHostileLoad(*server, settings);
                const double mb = 1024.0 * 1024.0;
                results["hostile load p50 us"][PeerName(peer)] = figures.p50Micros;
                results["hostile load p99 us"][PeerName(peer)] = figures.p99Micros;
                std::printf("%s hostile load: p50 %.0f us, p99 %.0f us, max %.0f us; %ld of %ld events delivered, %ld "
                            "writes failed; RSS %.1f -> %.1f MB (max %.1f); descriptors %zu -> %zu (max %zu); idle "
                            "streams dropped %ld times, trickling connections cut %ld times\n",
                            PeerName(peer), figures.p50Micros, figures.p99Micros, figures.maxMicros, figures.delivered,
                            figures.expected, figures.writeFailures, figures.residentStart / mb,
                            figures.residentEnd / mb, figures.residentMax / mb, figures.descriptorsStart,
                            figures.descriptorsEnd, figures.descriptorsMax, figures.idleStreamsDropped,
                            figures.tricklersCut);
                state.counters[std::string(PeerName(peer)) + "_p99_us"] = figures.p99Micros;
            }
            results["hostile load p99 us"]["disk sync us"] = DiskSyncMicros();
        }
    });
}

BENCHMARK(BM_SequentialWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConcurrentWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FanOut)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReusedConnection)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritesBesideALargeOne)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintComparison() {
    std::printf("\n%-40s %11s %11s %11s %10s | %17s %14s\n", "case", "starlume", "baseline", "redis", "disk sync",
                "starlume/baseline", "starlume/redis");
    for (const auto& [name, figures] : results) {
        auto figure = [&](const char* peer) {
            auto it = figures.find(peer);
            return it == figures.end() ? -1.0 : it->second;
        };
        double ours = figure("starlume"), before = figure("baseline"), redis = figure("redis");
        double disk = figure("disk sync us");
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
        std::printf("%-40s %11s %11s %11s %10s | %17s %14s\n", name.c_str(), cell(ours).c_str(), cell(before).c_str(),
                    cell(redis).c_str(), cell(disk).c_str(), ratio(before).c_str(), ratio(redis).c_str());
    }
    std::printf("(writes/s: higher is better; latencies: lower is better; each figure the median of rounds in which "
                "the peers took turns; disk sync: one small overwrite and its fdatasync, in us, after the case)\n");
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
    PrintScaleOutComparison();
    redisPubSub.reset();
    redisDurable.reset();
    benchmark::Shutdown();
    return 0;
}
