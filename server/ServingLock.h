#pragma once
// Held by the one server that serves a data folder; a second server on the same folder is
// refused rather than left to interleave its notifications with the first one's.
#include <filesystem>

namespace starlume::server {

class ServingLock {
public:
    // Throws std::runtime_error when another server holds the folder.
    explicit ServingLock(const std::filesystem::path& folder);
    ~ServingLock();
    ServingLock(const ServingLock&) = delete;
    ServingLock& operator=(const ServingLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace starlume::server
