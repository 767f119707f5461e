#pragma once
// Makes everything committed to an SQLite store's write-ahead log so far durable: one
// fdatasync() of the log file, taken outside the store's write lock. The writer commits without
// syncing (so the next transaction may begin at once) and each committed transaction then waits
// here; syncs of transactions that overlap run side by side and cover each other. The log file is
// opened on first use and again whenever it is no longer the file at its path.
#include <filesystem>
#include <memory>
#include <mutex>

#include <sys/types.h>

#include "server/http/UniqueFd.h"

namespace starlume::server {

class LogSync {
public:
    explicit LogSync(const std::filesystem::path& databaseFile);

    // Throws std::system_error when the log cannot be opened or synced.
    void SyncNow();

private:
    struct OpenLog {
        http::UniqueFd fd;
        dev_t device = 0;
        ino_t inode = 0;
    };
    std::shared_ptr<const OpenLog> Current();

    std::filesystem::path log_;
    std::mutex mutex_;
    std::shared_ptr<const OpenLog> open_;
};

} // namespace starlume::server
