#pragma once
// Collects log lines while it lives, so tests can check what was reported. Lines written on any
// thread are captured; reading is thread-safe.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace sl::log {

struct CapturedLine {
    LogLevel level;
    std::string text;
};

class ScopedCapture {
public:
    ScopedCapture();
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

    std::vector<CapturedLine> lines() const;
    // True when a line of at least `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;

private:
    struct Store;
    // Shared with the sink: a line being written on another thread while the capture ends still
    // lands in live storage.
    std::shared_ptr<Store> store_;
    int sinkId_;
};

} // namespace sl::log
