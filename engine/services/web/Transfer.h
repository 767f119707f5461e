#pragma once
// The state one web request shares between its owner on the main thread and the worker thread.
// Configuration is written by the owner before Send() and only read afterwards. Results are
// written by the worker before `done` is set and only read by the owner after it; the rest is
// atomic or guarded by `mutex`.
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/WebRequest.h"

namespace sl::web {

struct Transfer {
    // Configuration.
    HttpMethod method = HttpMethod::Get;
    std::string url; // as the caller gave it
    std::string fetchUrl; // what the worker fetches (asset:// becomes file://)
    bool local = false; // file:// or asset://
    std::vector<std::string> headers; // "Name: value"
    std::string body;
    bool hasBody = false;
    std::string configError; // set when the request can never be sent as configured
    long timeoutMs = 0;
    long connectTimeoutMs = 10000;
    std::filesystem::path downloadFile;
    bool resumable = false; // keep "<file>.part" after a cut and ask for the rest next time
    bool lineStream = false;
    bool sent = false;

    // Progress, readable at any time.
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> done{false};
    std::atomic<bool> completed{false}; // the whole response arrived
    std::atomic<long> responseCode{0};
    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> expected{0}; // 0 while the length is unknown

    // Results.
    std::string received;
    std::string error;

    std::mutex mutex; // guards the members below
    std::string statusLine; // of the final response, e.g. "HTTP/1.1 200 OK"
    std::map<std::string, std::string> responseHeaders;
    std::deque<std::string> lines;
    std::string partialLine;

    // The chunk handler runs under this lock, and the owner clears the handler under it when it
    // lets go of the request, so the handler never runs after its owner is gone.
    std::mutex handlerMutex;
    std::function<void(std::string_view)> chunkHandler;

    // Worker side: appends received body bytes to the line queue.
    void AppendToLines(std::string_view chunk);
    // Worker side: queues what is left after the last line break.
    void FlushPartialLine();
    // Worker side: passes a piece of the body to the chunk handler, if any.
    void NotifyChunk(std::string_view chunk);
    // Owner side: no handler call starts or runs after this returns.
    void DetachHandler();
    // Either side: records the outcome and publishes it.
    void Finish(std::string errorText, bool wholeResponse);
};

} // namespace sl::web
