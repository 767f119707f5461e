// The read of the packaged body records at start-up (BodyCatalogue::Load over the assets
// folder), as one whole, beside its floor: the record files' bytes read alone, without parsing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/BodyCatalogue.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = STARLUME_DEFAULT_ASSETS;

void LoadRecords(benchmark::State& state) {
    std::size_t records = 0;
    for (auto _ : state) {
        const starlume::BodyCatalogue catalogue = starlume::BodyCatalogue::Load(kAssets);
        if (!catalogue.Problems().empty()) state.SkipWithError("the packaged records have problems");
        records = catalogue.HeavenlyBodies().size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["body_records"] = static_cast<double>(records);
}

// Every record file opened and read into memory, one after the other.
void ReadRecordFilesOnly(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "records"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const fs::path& file : files) {
            std::ifstream stream(file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(LoadRecords)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReadRecordFilesOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
