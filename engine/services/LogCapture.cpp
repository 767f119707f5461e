#include "engine/services/LogCapture.h"

#include <mutex>

namespace sl::log {

struct ScopedCapture::Store {
    std::mutex mutex;
    std::vector<CapturedLine> lines;
};

ScopedCapture::ScopedCapture() : store_(std::make_shared<Store>()) {
    sinkId_ = AddSink([store = store_](LogLevel level, std::string_view line) {
        std::lock_guard lock(store->mutex);
        store->lines.push_back({level, std::string(line)});
    });
}

ScopedCapture::~ScopedCapture() { RemoveSink(sinkId_); }

std::vector<CapturedLine> ScopedCapture::lines() const {
    std::lock_guard lock(store_->mutex);
    return store_->lines;
}

bool ScopedCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(store_->mutex);
    for (const auto& line : store_->lines)
        if (line.level >= level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace sl::log
