#include "server/ServingLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace starlume::server {

ServingLock::ServingLock(const std::filesystem::path& folder) {
    auto file = folder / "server.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        throw std::runtime_error(folder.string() + " is already served by another server");
    }
}

ServingLock::~ServingLock() { ::close(fd_); }

} // namespace starlume::server
