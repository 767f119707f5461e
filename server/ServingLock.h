#pragma once
// Held by the one server that serves a data folder; a second server on the same folder is
// refused rather than left to interleave its notifications with the first one's. Others (admin
// commands) can ask whether the lock is held, and by which process.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace starlume::server {

class ServingLock {
public:
    // Throws std::runtime_error when another server holds the folder.
    explicit ServingLock(const std::filesystem::path& folder);
    ~ServingLock();
    ServingLock(const ServingLock&) = delete;
    ServingLock& operator=(const ServingLock&) = delete;

    // Whether some server holds the lock of `folder` now.
    static bool IsHeld(const std::filesystem::path& folder);
    // The process holding it, as the system's lock table names it; nothing when the table does
    // not say (no such table, or no holder).
    static std::optional<pid_t> Holder(const std::filesystem::path& folder);

private:
    int fd_ = -1;
};

} // namespace starlume::server
