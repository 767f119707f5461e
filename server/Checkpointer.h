#pragma once
// Moves committed pages from the write-ahead log into the database file in the background, so
// that a commit seldom pays for it. After a commit the store's writer reports how long the log
// has grown; from a few hundred pages on the checkpointer copies what it can without blocking
// anyone. Once the log passes its reserved room, the writer finishes the copy itself, but only
// when little is left to copy (which is what lets the log start again from its beginning, on
// blocks that are already there); after a large write it leaves the copy to the background.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "server/Sqlite.h"

namespace starlume::server {

class Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& databaseFile);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Watches the log that `writer` commits to.
    void Watch(SqliteConnection& writer);

    // Log pages at which the background copy starts, at which the writer finishes it itself, and
    // the most pages the writer copies when it does.
    static constexpr int kBackgroundPages = 300;
    static constexpr int kWriterPages = 2000;
    static constexpr int kWriterCopiesAtMost = 300;

private:
    static int OnCommit(void* self, struct sqlite3* db, const char* name, int pages);
    void Run();

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool due_ = false;
    bool stopping_ = false;
    int lastSignalled_ = 0;
    int copied_ = 0; // pages of the current log the background has copied
    std::thread thread_;
};

} // namespace starlume::server
