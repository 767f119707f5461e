#pragma once
// redis-server on a free loopback port, for comparison, spoken to in plain RESP over sockets:
// publish/subscribe for notification latency, and SET with the append-only file synced at every
// write (appendfsync always) for durable write rates.
#include <memory>
#include <string>
#include <vector>

namespace starlume::bench {

class RedisPeer {
public:
    // Nothing when redis-server is not on the PATH or does not start. A durable peer syncs its
    // append-only file before it answers each write.
    static std::unique_ptr<RedisPeer> Start(bool durable = false);
    RedisPeer(const RedisPeer&) = delete;
    RedisPeer& operator=(const RedisPeer&) = delete;
    ~RedisPeer();

    // `count` connections subscribed to the benchmark channel.
    std::vector<int> Subscribers(int count) const;
    // Publishes `seq` on the benchmark channel and waits for the reply.
    void Publish(long seq);
    // Takes every complete message of the benchmark channel out of `buffer`.
    static std::vector<long> ParseMessages(std::string& buffer);

    // A new client connection, or -1.
    int Connect() const;
    // SET key value on `connection`, waiting for the answer; false when it failed.
    static bool Set(int connection, const std::string& key, const std::string& value);

private:
    RedisPeer(int pid, int port, int publisher, std::string folder)
        : pid_(pid), port_(port), publisher_(publisher), folder_(std::move(folder)) {}
    int pid_ = -1;
    int port_ = 0;
    int publisher_ = -1;
    std::string folder_; // the append-only file's, for a durable peer
};

} // namespace starlume::bench
