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
    if (pages >= kWriterPages) {
        // The background copy falls behind: this writer, alone with the log now, finishes it.
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        std::lock_guard lock(checkpointer->mutex_);
        checkpointer->lastSignalled_ = 0;
        return SQLITE_OK;
    }
    std::lock_guard lock(checkpointer->mutex_);
    if (pages < checkpointer->lastSignalled_) checkpointer->lastSignalled_ = 0; // the log started again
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
            sqlite3_wal_checkpoint_v2(connection->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } catch (const SqliteError& error) {
            spdlog::warn("checkpointing {} failed: {}", file_.string(), error.what());
        }
        lock.lock();
    }
}

} // namespace starlume::server
