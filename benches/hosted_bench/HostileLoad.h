#pragma once
// Well-behaved clients beside hostile ones, for a minute: subscribers and paced writers measure
// write-to-subscriber latency while idle streams on a path of large values never read, and many
// connections trickle request heads that never end. The server's memory and open descriptors are
// sampled throughout; both should stay flat.
#include <chrono>
#include <cstddef>

#include "ServerProcess.h"

namespace starlume::bench {

struct LoadSettings {
    int subscribers = 200;
    int writers = 20;
    int writesPerSecondEach = 50;
    int idleStreams = 5;
    std::size_t largeValueBytes = 1024 * 1024; // written where the idle streams listen
    int largeValuesPerSecond = 2;
    int tricklingConnections = 500;
    std::chrono::seconds duration{60};
};

struct LoadFigures {
    double p50Micros = 0;
    double p99Micros = 0;
    double maxMicros = 0;
    long delivered = 0; // events that reached well-behaved subscribers
    long expected = 0;
    long writeFailures = 0;
    // Sampled from 3 s in (every client connected) to the end.
    std::size_t residentStart = 0, residentEnd = 0, residentMax = 0;
    std::size_t descriptorsStart = 0, descriptorsEnd = 0, descriptorsMax = 0;
    long idleStreamsDropped = 0; // closed by the server for falling behind
    long tricklersCut = 0; // closed by the server before finishing a head
};

LoadFigures RunHostileLoad(const ServerProcess& server, const LoadSettings& settings);

} // namespace starlume::bench
