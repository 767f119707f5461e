#pragma once
// Diagnostic log. Lines go to standard error through spdlog; tests and tools may add a sink
// to capture them. Log lines carry no contract for users: failures users must see go through
// the alert box.
#include <functional>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace sl {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view line);

// Adds a sink that receives every line; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

// Lines below this level are dropped (default Info; STARLUME_LOG=debug lowers it).
void SetLevel(LogLevel level);

template <typename... Args> void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Warn(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

} // namespace log
} // namespace sl
