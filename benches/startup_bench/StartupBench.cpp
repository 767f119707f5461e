// Whole-process start-up of starlume, as a user starts it, in the same run:
//   CardScene        starlume --headless --script: up to the card scene (the camera simulated)
//   CardSceneCamera  the same with --video: the camera module, OpenCV and the capture thread
//   EmptyProgram     the floor: a program that does nothing, linked as starlume is
// Each iteration starts the program and waits for it; the counters give its peak memory
// (resident, from the kernel's accounting of the finished child). Goals: the card scene within
// 1.2x of the empty program, and a run without a camera at half the peak memory of one with it
// or less. The ratios are printed after the run.
//
// A child's peak memory starts from its parent's at the moment it is started, so this program
// stays small: it links nothing but the benchmark library, and its camera frames are plain PPM
// files it writes itself.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("starlume-startup-bench-" + std::to_string(::getpid()));
    Folder() {
        fs::create_directories(path);
        std::ofstream(path / "card-scene.json") << R"([{"load": "Main Menu"},
            {"wait_until": "scene:Combined AR Scene", "equals": true}])";
        fs::create_directories(path / "frames");
        std::uint32_t noise = 12345;
        for (int i = 0; i < 30; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%03d.ppm", i);
            std::ofstream frame(path / "frames" / name, std::ios::binary);
            frame << "P6\n640 480\n255\n";
            for (int p = 0; p < 640 * 480 * 3; ++p) {
                noise = noise * 1664525u + 1013904223u;
                frame.put(static_cast<char>(noise >> 24));
            }
        }
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const Folder& TheFolder() {
    static const Folder folder;
    return folder;
}

struct Run {
    int status = -1;
    double peakMiB = 0;
};

// Starts the program with its output thrown away and waits for it.
Run Start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return run;
}

std::map<std::string, double> g_milliseconds, g_peakMiB;

void Measure(benchmark::State& state, const std::string& name, const std::vector<std::string>& arguments) {
    Start(arguments); // warm the file cache and the data folder
    double peak = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Run run = Start(arguments);
        if (run.status != 0) {
            state.SkipWithError((name + ": the program failed").c_str());
            return;
        }
        peak = std::max(peak, run.peakMiB);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    g_milliseconds[name] =
        std::chrono::duration<double, std::milli>(elapsed).count() / static_cast<double>(state.iterations());
    g_peakMiB[name] = peak;
    state.counters["peak_MiB"] = peak;
}

std::vector<std::string> Starlume(std::vector<std::string> more) {
    const fs::path& folder = TheFolder().path;
    std::vector<std::string> arguments = {STARLUME_PROGRAM, "--headless",
                                          "--data",         (folder / "data").string(),
                                          "--script",       (folder / "card-scene.json").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

void CardScene(benchmark::State& state) { Measure(state, "card scene", Starlume({})); }
void CardSceneCamera(benchmark::State& state) {
    Measure(state, "card scene with a camera", Starlume({"--video", (TheFolder().path / "frames").string()}));
}
void EmptyProgram(benchmark::State& state) { Measure(state, "empty program", {STARLUME_EMPTY_PROGRAM}); }

BENCHMARK(CardScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(CardSceneCamera)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(EmptyProgram)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void PrintComparison() {
    const auto ratio = [](const std::map<std::string, double>& figures, const char* a, const char* b) {
        const auto x = figures.find(a), y = figures.find(b);
        return x == figures.end() || y == figures.end() || y->second <= 0 ? -1.0 : x->second / y->second;
    };
    if (const double r = ratio(g_milliseconds, "card scene", "empty program"); r > 0)
        std::printf("\nstart-up to the card scene / empty program: %.2fx (goal <= 1.2x: %s)\n", r,
                    r <= 1.2 ? "met" : "NOT met");
    if (const double r = ratio(g_milliseconds, "card scene with a camera", "card scene"); r > 0)
        std::printf("start-up with a camera / without: %.2fx\n", r);
    if (const double r = ratio(g_peakMiB, "card scene", "card scene with a camera"); r > 0)
        std::printf("peak memory without a camera / with one: %.2fx (goal <= 0.5x: %s)\n", r,
                    r <= 0.5 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
