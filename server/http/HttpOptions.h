#pragma once
// The settings of the HTTP layer: where it listens, its threads, and every limit it enforces on
// clients (sizes, times, connection counts).
#include <chrono>
#include <cstddef>
#include <string>

#include "server/http/ConnectionBudget.h"
#include "server/http/RequestParser.h"

namespace starlume::server::http {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0 picks a free port

    RequestLimits request;
    ConnectionLimits connections;
    // A new connection must send a whole request head within headerTimeout, and so must an idle
    // kept-alive connection once its first byte comes; it may stay idle for idleTimeout between
    // requests. A body must arrive within bodyTimeout of its head.
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds bodyTimeout{30000};
    // A client that takes nothing of what is sent to it for this long is dropped.
    std::chrono::milliseconds writeStallTimeout{30000};
    std::size_t maxRequestsPerConnection = 1000;

    // After work, the loops and one worker look for more for this long before they sleep.
    std::chrono::microseconds loopSpin{100};
    std::chrono::microseconds workerSpin{200};

    std::size_t ioThreads = 2;
    std::size_t databaseThreads = 32;
    std::size_t accountThreads = 8;
    std::size_t maxQueuedAccountRequests = 256;
};

} // namespace starlume::server::http
