#pragma once
// Measures write-to-notification latency over raw subscriber sockets: every subscriber socket is
// read by a few polling threads, which pulls sequence numbers out of the stream and times them
// against the moment the matching write was sent. A few reading threads share the sockets so
// that reading them costs less than what is measured.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace starlume::bench {

// Takes every complete notification out of `buffer` and returns their sequence numbers.
using SequenceParser = std::function<std::vector<long>(std::string& buffer)>;

struct FanOutFigures {
    double p50Micros = 0;
    double p99Micros = 0;
    double writesPerSecond = 0;
};

class FanOut {
public:
    FanOut(std::vector<int> sockets, SequenceParser parser);
    ~FanOut();

    // Sends writes 1..latencyWrites one at a time, each once every subscriber has the previous
    // one, then `burstWrites` back to back; `write(seq)` returns when the write is acknowledged.
    FanOutFigures Run(const std::function<void(long)>& write, int latencyWrites, int burstWrites);

private:
    // Reads the sockets [first, last) until stopped.
    void Receive(std::size_t first, std::size_t last);

    std::vector<int> sockets_;
    SequenceParser parser_;
    std::mutex mutex_;
    std::condition_variable progress_;
    long awaited_ = 0;
    int arrivals_ = 0;
    std::chrono::steady_clock::time_point sentAt_;
    std::vector<double> latencies_;
    std::vector<long> lastSeen_;
    bool stop_ = false;
    std::vector<std::thread> receivers_;
};

// Every "put" of a number at "/" in a server-sent event stream, taken out of `buffer`.
std::vector<long> ParseEventStream(std::string& buffer);

// `count` event streams that send `request`, spread in turn over the servers on `ports`, each
// from the loopback address `addressOf(i)`; returns once every one has its first event (so every
// stream is registered before the first write). Throws when a stream cannot be opened.
std::vector<int> OpenStreams(const std::vector<int>& ports, int count, const std::string& request,
                             const std::function<std::string(int)>& addressOf);

// Subscribers of /bench/value.json on the servers at `ports` (spread in turn, from
// `addressOf(i)`), told of writes of a sequence number there through the first server: the
// latency figures of FanOut::Run with `writes` writes of each kind.
FanOutFigures MeasureServerFanOut(const std::vector<int>& ports, const std::string& adminToken, int subscribers,
                                  int writes, const std::function<std::string(int)>& addressOf);

// A TCP connection to 127.0.0.1:port, or -1.
int ConnectLoopback(int port);
bool SendAll(int socket, const std::string& bytes);

} // namespace starlume::bench
