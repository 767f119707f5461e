#pragma once
// Hears the transactions that the other servers of a shared store commit. It listens on the
// change channel and, after every announcement (and once a second besides), reads the change log
// from the next number the feed is due up to the last number announced (a transaction is
// announced once it is on disk) and hands each transaction to the feed, which delivers them in
// commit order together with this server's own. Announcements lost while the connection
// was down are made up for by that read; transactions gone from the log meanwhile cannot be, so
// the feed skips them and the subscribers are reset (their clients read afresh). When the
// connection drops, it reconnects with growing pauses, and the store's idle connections are
// dropped as stale. It also hears password changes, after which this server's streams re-check
// their credentials.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "server/ChangeFeed.h"
#include "server/Pg.h"

namespace starlume::server {

class ChangeListener {
public:
    // `credentialsChanged` runs when a password changed on any server.
    ChangeListener(PgPool& pool, ChangeFeed& feed, std::function<void()> credentialsChanged);
    ~ChangeListener();
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

private:
    void Run();
    // Listens and catches up until the connection fails or the listener stops.
    void Listen(PgConnection& connection);
    // Makes sure every transaction committed so far is on disk, and counts it as announced.
    void SyncedUpToNow(PgConnection& connection);
    // Hands over every logged transaction the feed is due.
    void CatchUp(PgConnection& connection);
    // Waits up to `pause` unless stopped; false once stopped.
    bool Pause(std::chrono::milliseconds pause);

    PgPool& pool_;
    ChangeFeed& feed_;
    std::function<void()> credentialsChanged_;
    std::uint64_t durable_ = 0; // every transaction up to it is on disk
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::condition_variable stopped_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace starlume::server
