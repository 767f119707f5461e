#pragma once
// Held by the one server that serves a data folder; a second server on the same folder is
// refused rather than left to interleave its notifications with the first one's. Others (admin
// commands) can ask whether the lock is held, and by which process. The holder names its address
// in the lock file, so that an application refused the folder can use the server holding it
// even before that one has started serving (server.json is written only once it serves).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace starlume::server {

class ServingLock {
public:
    // Throws std::runtime_error when another server holds the folder.
    explicit ServingLock(const std::filesystem::path& folder);
    ~ServingLock();
    ServingLock(ServingLock&& other) noexcept;
    ServingLock& operator=(ServingLock&&) = delete;
    ServingLock(const ServingLock&) = delete;
    ServingLock& operator=(const ServingLock&) = delete;

    // Names `url` in the lock file while the lock is held (emptied again when it is let go);
    // false when the file cannot be written.
    bool NameAddress(const std::string& url);

    // Whether some server holds the lock of `folder` now.
    static bool IsHeld(const std::filesystem::path& folder);
    // The process holding it, as the system's lock table names it; nothing when the table does
    // not say (no such table, or no holder).
    static std::optional<pid_t> Holder(const std::filesystem::path& folder);
    // The address the holder of `folder`'s lock named; nothing when the lock is not held or
    // names none.
    static std::optional<std::string> HolderAddress(const std::filesystem::path& folder);

private:
    int fd_ = -1;
};

} // namespace starlume::server
