#include "server/Checkpointer.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace starlume::server {

Checkpointer::Checkpointer(const std::filesystem::path& databaseFile) : file_(databaseFile) {
    thread_ = std::thread([this] { Run(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    thread_.join();
}

void Checkpointer::Watch(SqliteConnection& writer) { sqlite3_wal_hook(writer.Handle(), &Checkpointer::OnCommit, this); }

int Checkpointer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* checkpointer = static_cast<Checkpointer*>(self);
    std::unique_lock lock(checkpointer->mutex_);
    if (pages < checkpointer->lastSignalled_) checkpointer->lastSignalled_ = checkpointer->copied_ = 0; // started again
    // However much is left, a log this long is copied at once rather than left to grow.
    const bool tooLong = pages >= 10 * kWriterPages;
    if (tooLong || (pages >= kWriterPages && pages - checkpointer->copied_ <= kWriterCopiesAtMost)) {
        // This writer, alone with the log now, copies the little that is left, so the log can start again.
        lock.unlock();
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (pages - checkpointer->lastSignalled_ >= kBackgroundPages) {
        checkpointer->lastSignalled_ = pages;
        checkpointer->due_ = true;
        checkpointer->wanted_.notify_one();
    }
    return SQLITE_OK;
}

void Checkpointer::Run() {
    std::unique_ptr<SqliteConnection> connection;
    std::unique_lock lock(mutex_);
    while (true) {
        wanted_.wait(lock, [&] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        lock.unlock();
        try {
            if (!connection) connection = std::make_unique<SqliteConnection>(file_);
            int logPages = 0, copiedPages = 0;
            if (sqlite3_wal_checkpoint_v2(connection->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                          &copiedPages) == SQLITE_OK) {
                std::lock_guard copied(mutex_);
                copied_ = copiedPages;
            }
        } catch (const SqliteError& error) {
            spdlog::warn("checkpointing {} failed: {}", file_.string(), error.what());
        }
        lock.lock();
    }
}

} // namespace starlume::server
