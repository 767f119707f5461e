#include "engine/services/Log.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace sl::log {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int nextId = 1;
    LogLevel level = LogLevel::Info;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        console = spdlog::stderr_color_mt("starlume");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::trace);
        if (const char* env = std::getenv("STARLUME_LOG")) {
            std::string v = env;
            if (v == "debug") level = LogLevel::Debug;
            else if (v == "warning") level = LogLevel::Warning;
            else if (v == "error") level = LogLevel::Error;
        }
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.level) return;
        sinks = s.sinks;
    }
    s.console->log(ToSpd(level), "{}", line);
    for (auto& [id, sink] : sinks) sink(level, line);
}

int AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void SetLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.level = level;
}

} // namespace sl::log
