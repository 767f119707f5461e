#pragma once
// redis-server on a free loopback port, for comparison, spoken to in plain RESP over sockets.
#include <memory>
#include <string>
#include <vector>

namespace starlume::bench {

class RedisPeer {
public:
    // Nothing when redis-server is not on the PATH or does not start.
    static std::unique_ptr<RedisPeer> Start();
    RedisPeer(const RedisPeer&) = delete;
    RedisPeer& operator=(const RedisPeer&) = delete;
    ~RedisPeer();

    // `count` connections subscribed to the benchmark channel.
    std::vector<int> Subscribers(int count) const;
    // Publishes `seq` on the benchmark channel and waits for the reply.
    void Publish(long seq);
    // Takes every complete message of the benchmark channel out of `buffer`.
    static std::vector<long> ParseMessages(std::string& buffer);

private:
    RedisPeer(int pid, int port, int publisher) : pid_(pid), port_(port), publisher_(publisher) {}
    int pid_ = -1;
    int port_ = 0;
    int publisher_ = -1;
};

} // namespace starlume::bench
