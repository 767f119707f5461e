#include "server/LogSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace starlume::server {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

} // namespace

LogSync::LogSync(const std::filesystem::path& databaseFile) : log_(databaseFile.string() + "-wal") {}

std::shared_ptr<const LogSync::OpenLog> LogSync::Current() {
    std::lock_guard lock(mutex_);
    struct stat atPath {};
    if (::stat(log_.c_str(), &atPath) != 0) Fail("the write-ahead log is missing");
    if (open_ && open_->device == atPath.st_dev && open_->inode == atPath.st_ino) return open_;
    auto log = std::make_shared<OpenLog>();
    log->fd = http::UniqueFd(::open(log_.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat opened {};
    if (!log->fd || ::fstat(log->fd.Get(), &opened) != 0) Fail("cannot open the write-ahead log");
    log->device = opened.st_dev;
    log->inode = opened.st_ino;
    // The log's name in its folder must be durable too before a commit in it counts as durable.
    http::UniqueFd folder(::open(log_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder || ::fsync(folder.Get()) != 0) Fail("cannot sync the store's folder");
    open_ = std::move(log);
    return open_;
}

void LogSync::SyncNow() {
    // The open log stays alive for this sync even if another thread replaces it meanwhile.
    const auto log = Current();
    while (::fdatasync(log->fd.Get()) != 0)
        if (errno != EINTR) Fail("cannot sync the write-ahead log");
}

} // namespace starlume::server
