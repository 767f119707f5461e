#include "engine/services/web/Transfer.h"

namespace sl::web {

void Transfer::AppendToLines(std::string_view chunk) {
    std::lock_guard lock(mutex);
    while (!chunk.empty()) {
        const auto newline = chunk.find('\n');
        if (newline == std::string_view::npos) {
            partialLine.append(chunk);
            return;
        }
        partialLine.append(chunk.substr(0, newline));
        if (!partialLine.empty() && partialLine.back() == '\r') partialLine.pop_back();
        lines.push_back(std::move(partialLine));
        partialLine.clear();
        chunk.remove_prefix(newline + 1);
    }
}

void Transfer::FlushPartialLine() {
    std::lock_guard lock(mutex);
    if (partialLine.empty()) return;
    if (partialLine.back() == '\r') partialLine.pop_back();
    lines.push_back(std::move(partialLine));
    partialLine.clear();
}

void Transfer::NotifyChunk(std::string_view chunk) {
    std::lock_guard lock(handlerMutex);
    if (chunkHandler) chunkHandler(chunk);
}

void Transfer::DetachHandler() {
    std::lock_guard lock(handlerMutex);
    chunkHandler = nullptr;
}

void Transfer::Finish(std::string errorText, bool wholeResponse) {
    error = std::move(errorText);
    completed.store(wholeResponse);
    done.store(true, std::memory_order_release);
}

} // namespace sl::web
