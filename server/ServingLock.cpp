#include "server/ServingLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace starlume::server {
namespace {

std::filesystem::path LockFile(const std::filesystem::path& folder) { return folder / "server.lock"; }

} // namespace

ServingLock::ServingLock(const std::filesystem::path& folder) {
    auto file = LockFile(folder);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        throw std::runtime_error(folder.string() + " is already served by another server");
    }
}

ServingLock::~ServingLock() {
    if (fd_ < 0) return;
    // Emptied before it is let go, so that nobody finds the address of a server that has gone.
    [[maybe_unused]] int ignored = ::ftruncate(fd_, 0);
    ::close(fd_);
}

ServingLock::ServingLock(ServingLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

bool ServingLock::NameAddress(const std::string& url) {
    return ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, url.data(), url.size(), 0) == static_cast<ssize_t>(url.size());
}

bool ServingLock::IsHeld(const std::filesystem::path& folder) {
    int fd = ::open(LockFile(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false; // no lock file: never served
    // A shared lock is refused only while a server holds its exclusive one; it is let go at once.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::optional<pid_t> ServingLock::Holder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(LockFile(folder).c_str(), &info) != 0) return std::nullopt;
    // Lines such as "1: FLOCK  ADVISORY  WRITE 4242 fd:01:1234 0 EOF"; waiters carry "->".
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        if (line.find("->") != std::string::npos) continue;
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> file) || kind != "FLOCK" || access != "WRITE")
            continue;
        auto colon = file.rfind(':');
        if (colon == std::string::npos) continue;
        if (std::strtoull(file.c_str() + colon + 1, nullptr, 10) == static_cast<unsigned long long>(info.st_ino))
            return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

std::optional<std::string> ServingLock::HolderAddress(const std::filesystem::path& folder) {
    std::ifstream in(LockFile(folder));
    std::string url;
    if (!in || !std::getline(in, url) || url.empty() || !IsHeld(folder)) return std::nullopt;
    return url;
}

} // namespace starlume::server
