// Pack downloads over loopback: a 100 MB pack fetched by the client's streaming download, and the
// whole install a module button runs (download, digest as the bytes arrive, check, rename),
// against curl fetching the same file in the same run; and the two checks before a pack is
// installed on their own: its SHA-256 of the file and the opening of the archive.
// The client's counter "rss_growth_MB" is how much the process's peak memory grew over the
// download: the pack streams to its file, so it stays near zero rather than near 100.
//
//   build/benches/pack_bench/pack_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <zip.h>

#include "content/PackArchive.h"
#include "content/PackDownload.h"
#include "content/PackFolder.h"
#include "engine/services/Folders.h"
#include "engine/services/WebRequest.h"
#include "protocol/Sha256.h"
#include "server/AdminCommands.h"
#include "server/Server.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kPackBytes = 100u << 20;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A server on loopback with one published 100 MB pack, made once for the whole run.
struct Loopback {
    fs::path root = fs::temp_directory_path() / ("starlume-pack-bench-" + std::to_string(::getpid()));
    fs::path pack = root / "big.zip";
    std::string url;
    starlume::server::Server server;

    Loopback() {
        fs::create_directories(root / "server");
        std::string filler(kPackBytes, '\0');
        std::mt19937_64 random(7);
        for (std::size_t i = 0; i + 8 <= filler.size(); i += 8) {
            const auto v = random();
            std::memcpy(filler.data() + i, &v, 8);
        }
        const std::string manifest = R"({"category": "Bench", "models": [], "clips": []})";
        int code = 0;
        zip_t* zip = zip_open(pack.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        zip_file_add(zip, "Objects.json", zip_source_buffer(zip, manifest.data(), manifest.size(), 0), 0);
        const zip_int64_t big =
            zip_file_add(zip, "extra/filler.bin", zip_source_buffer(zip, filler.data(), filler.size(), 0), 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(big), ZIP_CM_STORE, 0);
        zip_close(zip);
        starlume::server::ServerOptions options;
        options.dataFolder = root / "server";
        options.host = "127.0.0.1";
        options.port = 0;
        server.Start(options);
        std::ostringstream out, err;
        starlume::server::PublishCommand publish;
        publish.category = "bench";
        publish.archive = pack;
        publish.version = 1;
        starlume::server::RunPublish(options.dataFolder, publish, out, err);
        url = server.Url() + "/files/" + *starlume::protocol::Sha256OfFile(pack) + ".zip";
    }
    ~Loopback() {
        server.Stop();
        std::error_code error;
        fs::remove_all(root, error);
    }
};

Loopback& Shared() {
    static Loopback loopback;
    return loopback;
}

void BM_ClientStreamingDownload(benchmark::State& state) {
    Loopback& lo = Shared();
    const fs::path target = lo.root / "client.zip";
    long growth = 0;
    for (auto _ : state) {
        fs::remove(target);
        const long before = PeakRssKb();
        sl::WebRequest request = sl::WebRequest::Get(lo.url);
        request.SetDownloadFile(target);
        request.SetResumableDownload(true);
        request.Send();
        while (!request.isDone()) std::this_thread::yield();
        if (!request.error().empty()) state.SkipWithError(request.error().c_str());
        growth = std::max(growth, PeakRssKb() - before);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(lo.pack)));
    state.counters["rss_growth_MB"] = static_cast<double>(growth) / 1024.0;
}

// What a module button runs: the download, its digest taken as the bytes arrive, the archive's
// check and the rename into the packs folder.
void BM_PackDownloadInstalled(benchmark::State& state) {
    Loopback& lo = Shared();
    sl::Folders::SetDataFolder(lo.root / "client");
    starlume::Korvin::ExpansionPack entry;
    entry.category = "bench";
    entry.url = lo.url;
    entry.fileSize = static_cast<std::int64_t>(fs::file_size(lo.pack));
    entry.sha256 = *starlume::protocol::Sha256OfFile(lo.pack);
    for (auto _ : state) {
        fs::remove_all(starlume::packs::PacksFolder());
        starlume::packs::PackDownload download(entry);
        download.Start();
        while (download.state() == starlume::packs::PackDownload::State::Downloading) {
            download.Poll();
            std::this_thread::yield();
        }
        if (download.state() != starlume::packs::PackDownload::State::Installed)
            state.SkipWithError(download.problem().c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(lo.pack)));
    sl::Folders::SetDataFolder({});
}

void BM_CurlDownload(benchmark::State& state) {
    Loopback& lo = Shared();
    const std::string command = "curl -s -f -o '" + (lo.root / "curl.zip").string() + "' '" + lo.url + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed (is it installed?)");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(lo.pack)));
}

void BM_VerifyDigest(benchmark::State& state) {
    Loopback& lo = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(starlume::protocol::Sha256OfFile(lo.pack));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(lo.pack)));
}

void BM_OpenArchive(benchmark::State& state) {
    Loopback& lo = Shared();
    for (auto _ : state) {
        std::string error;
        auto archive = starlume::packs::PackArchive::Open(lo.pack, "Bench", error);
        if (!archive) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(archive);
    }
}

BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ClientStreamingDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PackDownloadInstalled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_VerifyDigest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenArchive)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
