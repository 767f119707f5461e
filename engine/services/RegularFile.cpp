#include "engine/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Size(std::uint64_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> Problem(const struct stat& info, std::uint64_t maxBytes) {
    if (!S_ISREG(info.st_mode)) return KindOf(info.st_mode);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return "larger than " + Size(maxBytes);
    return std::nullopt;
}

} // namespace

std::optional<std::string> NotARegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::string(std::strerror(errno));
    return Problem(info, maxBytes);
}

FileText ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileText result;
    // Opened without waiting: opening a pipe for reading would otherwise block until a writer came.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = path.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = path.string() + ": " + std::strerror(errno);
    } else if (auto problem = Problem(info, maxBytes)) {
        result.error = path.string() + " is " + *problem;
    } else {
        // Read no more than the bound even if the file grows meanwhile.
        result.text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < result.text.size()) {
            ssize_t n = ::read(fd, result.text.data() + got, result.text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        result.text.resize(got);
    }
    ::close(fd);
    if (!result.ok()) result.text.clear();
    return result;
}

} // namespace sl
