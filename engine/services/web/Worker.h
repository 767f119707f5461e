#pragma once
// The one thread that runs every web request: a curl multi handle that the thread polls, woken
// when a request is submitted or aborted. Requests keep the worker alive; the worker keeps each
// transfer alive until it finished.
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/services/web/Transfer.h"

namespace sl::web {

class Worker {
public:
    static std::shared_ptr<Worker> Shared();

    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Submit(std::shared_ptr<Transfer> transfer);
    // Makes the thread look at its transfers now (after an abort).
    void Wake();

    // One running transfer with its curl handle; visible to the curl callbacks.
    struct Active;

private:
    void Run();
    void Start(std::shared_ptr<Transfer> transfer);
    void StopAborted();
    void CollectFinished();
    void Complete(CURL* easy, CURLcode result);

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> submitted_;
    bool stopping_ = false;
    std::map<CURL*, std::unique_ptr<Active>> active_;
    std::thread thread_;
};

} // namespace sl::web
