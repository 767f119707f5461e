#include "ScaleOut.h"

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FanOut.h"
#include "HttpConnection.h"
#include "ServerProcess.h"
#include "tests/support/PostgresCluster.h"

namespace starlume::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kSqlite[] = "sqlite, 1 server";
constexpr char kShared[] = "postgresql, 3 servers";
constexpr int kSharedServers = 3;

std::map<std::string, std::map<std::string, double>> figures; // case -> store -> figure
std::unique_ptr<testing::PostgresCluster> cluster;

testing::PostgresCluster& Cluster() {
    if (!cluster) cluster = std::make_unique<testing::PostgresCluster>(true);
    if (!cluster->Available()) throw std::runtime_error("no PostgreSQL cluster: " + cluster->Problem());
    return *cluster;
}

// One server on its own store, or three on a new database of the cluster.
std::vector<std::unique_ptr<ServerProcess>> StartServers(bool shared) {
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<std::string> arguments;
    if (shared) {
        auto store = Cluster().NewDatabase();
        ::setenv("STARLUME_STORE_PASSWORD", store.password.c_str(), 1);
        arguments = {"--store", store.connection};
    }
    for (int i = 0; i < (shared ? kSharedServers : 1); ++i) {
        servers.push_back(ServerProcess::Start(STARLUME_SERVER_EXECUTABLE, arguments));
        if (!servers.back()) throw std::runtime_error("a server did not start");
    }
    return servers;
}

int LatencyWrites(int subscribers) { return subscribers >= 10000 ? 50 : subscribers >= 1000 ? 100 : 300; }

std::string SubscriberAddress(int i) { return "127.0.7." + std::to_string(1 + i / 200); }

FanOutFigures SpreadFanOut(bool shared, int subscribers) {
    auto servers = StartServers(shared);
    std::vector<int> ports;
    for (const auto& server : servers) ports.push_back(server->Port());
    return MeasureServerFanOut(ports, servers.front()->AdminToken(), subscribers, LatencyWrites(subscribers),
                               SubscriberAddress);
}

double SpreadWriteRate(bool shared, int writers, int perWriter) {
    auto servers = StartServers(shared);
    const std::string token = servers.front()->AdminToken();
    std::barrier start(writers + 1);
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            HttpConnection http(servers[static_cast<std::size_t>(w) % servers.size()]->Port());
            const std::string target = "/bench/w" + std::to_string(w) + ".json?print=silent&auth=" + token;
            start.arrive_and_wait();
            for (int i = 0; i < perWriter; ++i)
                if (http.Request("PUT", target, std::to_string(i)) != 204) ++failures;
        });
    }
    start.arrive_and_wait();
    auto began = Clock::now();
    for (auto& thread : threads) thread.join();
    double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (failures > 0) throw std::runtime_error(std::to_string(failures.load()) + " writes failed");
    return writers * perWriter / seconds;
}

template <typename Body> void Guarded(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ScaleOutFanOut(benchmark::State& state) {
    Guarded(state, [&] {
        const int subscribers = static_cast<int>(state.range(0));
        // One server takes at most 4,096 connections: 10,000 subscribers need the three.
        std::vector<bool> stores{true};
        if (subscribers <= 1000) stores.insert(stores.begin(), false);
        for (auto _ : state) {
            std::map<bool, std::vector<double>> p50, p99;
            for (int round = 0; round < 3; ++round)
                for (bool shared : stores) {
                    auto run = SpreadFanOut(shared, subscribers);
                    p50[shared].push_back(run.p50Micros);
                    p99[shared].push_back(run.p99Micros);
                }
            const std::string name = std::to_string(subscribers) + " subscribers";
            for (bool shared : stores) {
                const char* store = shared ? kShared : kSqlite;
                figures[name + " p50 us"][store] = Median(p50[shared]);
                figures[name + " p99 us"][store] = Median(p99[shared]);
                state.counters[std::string(shared ? "pg" : "sqlite") + "_p99_us"] = Median(p99[shared]);
            }
        }
    });
}

void BM_ScaleOutWrites(benchmark::State& state) {
    Guarded(state, [&] {
        for (auto _ : state) {
            std::map<bool, std::vector<double>> rates;
            for (int round = 0; round < 3; ++round)
                for (bool shared : {false, true}) rates[shared].push_back(SpreadWriteRate(shared, 20, 250));
            for (bool shared : {false, true}) {
                figures["20 writers writes/s"][shared ? kShared : kSqlite] = Median(rates[shared]);
                state.counters[std::string(shared ? "pg" : "sqlite") + "_writes_per_s"] = Median(rates[shared]);
            }
        }
    });
}

BENCHMARK(BM_ScaleOutFanOut)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleOutWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

void PrintScaleOutComparison() {
    if (figures.empty()) return;
    std::printf("\n%-32s %18s %22s %14s\n", "scale-out case", kSqlite, kShared, "3 servers/1");
    for (const auto& [name, byStore] : figures) {
        auto figure = [&](const char* store) {
            auto it = byStore.find(store);
            return it == byStore.end() ? -1.0 : it->second;
        };
        double one = figure(kSqlite), three = figure(kShared);
        char ratio[32] = "-";
        if (one > 0 && three >= 0) std::snprintf(ratio, sizeof ratio, "%.2fx", three / one);
        std::printf("%-32s %18.0f %22.0f %14s\n", name.c_str(), one, three, ratio);
    }
    std::printf("(each figure the median of 3 rounds in which the stores took turns; -1: not measured)\n");
    cluster.reset();
}

} // namespace starlume::bench
