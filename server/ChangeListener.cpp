#include "server/ChangeListener.h"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "server/ChangeLog.h"
#include "server/PgSchema.h"

namespace starlume::server {
namespace {

constexpr int kCatchUpBatch = 500;
constexpr int kQuietCheckMs = 1000;
constexpr std::chrono::milliseconds kFirstPause{50};
constexpr std::chrono::milliseconds kLongestPause{2000};

} // namespace

ChangeListener::ChangeListener(PgPool& pool, ChangeFeed& feed, std::function<void()> credentialsChanged)
    : pool_(pool), feed_(feed), credentialsChanged_(std::move(credentialsChanged)) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) throw std::runtime_error("eventfd failed");
    thread_ = std::thread([this] { Run(); });
}

ChangeListener::~ChangeListener() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    thread_.join();
    close(wakeFd_);
}

bool ChangeListener::Pause(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, pause, [&] { return stop_.load(); });
}

void ChangeListener::Run() {
    auto pause = kFirstPause;
    bool wasDown = false;
    while (!stop_) {
        try {
            PgConnection connection(pool_.Settings());
            connection.ExecScript(std::string("LISTEN ") + kChangeChannel + "; LISTEN " + kCredentialChannel);
            if (wasDown) spdlog::info("the shared store can be reached again");
            wasDown = false;
            pause = kFirstPause;
            Listen(connection);
        } catch (const std::exception& error) {
            if (stop_) break;
            if (!wasDown) spdlog::error("lost the shared store's change channel: {}", error.what());
            wasDown = true;
            pool_.DropIdle();
            if (!Pause(pause)) break;
            pause = std::min(pause * 2, kLongestPause);
        }
    }
}

void ChangeListener::Listen(PgConnection& connection) {
    SyncedUpToNow(connection);
    CatchUp(connection);
    const int socket = PQsocket(connection.Handle());
    while (!stop_) {
        pollfd descriptors[2] = {{socket, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        int ready = poll(descriptors, 2, kQuietCheckMs);
        if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
        if (stop_) return;
        // A quiet second: a transaction whose writer died before announcing it is made up for.
        if (ready == 0) SyncedUpToNow(connection);
        if ((descriptors[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
            if (PQconsumeInput(connection.Handle()) == 0)
                throw StorageUnavailable(std::string("the connection failed: ") + PQerrorMessage(connection.Handle()));
            bool credentials = false;
            while (PGnotify* notice = PQnotifies(connection.Handle())) {
                if (std::string_view(notice->relname) == kCredentialChannel) credentials = true;
                // "SEQUENCE /path", sent once the transaction is on disk: every one up to it is.
                else durable_ = std::max<std::uint64_t>(durable_, std::strtoull(notice->extra, nullptr, 10));
                PQfreemem(notice);
            }
            if (credentials) credentialsChanged_();
        }
        CatchUp(connection);
    }
}

void ChangeListener::SyncedUpToNow(PgConnection& connection) {
    const auto last = static_cast<std::uint64_t>(connection.Exec("SELECT last FROM change_sequence").Int(0, 0));
    if (last <= durable_) return;
    // A commit of this connection's own waits until the log is on disk up to it, and so up to
    // every transaction committed before.
    connection.Exec("SELECT txid_current()");
    durable_ = last;
}

void ChangeListener::CatchUp(PgConnection& connection) {
    for (;;) {
        const std::uint64_t due = feed_.NextDue();
        // One statement, one view: the counter tells whether a missing entry was pruned or is
        // simply not committed yet.
        if (due > durable_) return;
        auto rows = connection.Exec("SELECT s.last, l.seq, l.body FROM change_sequence s LEFT JOIN LATERAL "
                                    "(SELECT seq, body FROM change_log WHERE seq >= $1 AND seq <= $2 ORDER BY seq "
                                    "LIMIT $3) l ON true ORDER BY l.seq",
                                    {std::to_string(due), std::to_string(durable_), std::to_string(kCatchUpBatch)});
        if (rows.Rows() == 0) return;
        const auto last = std::min(durable_, static_cast<std::uint64_t>(rows.Int(0, 0)));
        if (rows.IsNull(0, 1)) {
            if (last >= due) {
                spdlog::warn("transactions {} to {} are gone from the change log; resetting subscribers", due, last);
                feed_.SkipTo(last);
            }
            return;
        }
        const auto first = static_cast<std::uint64_t>(rows.Int(0, 1));
        if (first > due) {
            spdlog::warn("transactions {} to {} are gone from the change log; resetting subscribers", due, first - 1);
            feed_.SkipTo(first - 1);
        }
        for (int i = 0; i < rows.Rows(); ++i) {
            const auto sequence = static_cast<std::uint64_t>(rows.Int(i, 1));
            if (!feed_.Wants(sequence)) continue;
            try {
                feed_.Enqueue(sequence, DecodeChanges(rows.Text(i, 2)));
            } catch (const std::invalid_argument& error) {
                spdlog::error("change log entry {} cannot be read ({}); resetting subscribers", sequence, error.what());
                feed_.SkipTo(sequence);
            }
        }
        feed_.Deliver();
        if (rows.Rows() < kCatchUpBatch) return;
    }
}

} // namespace starlume::server
