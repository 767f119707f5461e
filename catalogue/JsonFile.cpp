#include "catalogue/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "catalogue/ContentLimits.h"

namespace starlume {
namespace {

// Deepest bracket nesting outside string literals; checked before parsing so that a hostile
// file never reaches the parser or the value destructors with thousands of levels.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

// Why a path that could not be opened is refused, checked in the order a file is taken: what it
// is, its size, and only then its opening.
std::string WhyNotOpened(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "cannot read the file size";
    if (size > content_limits::kMaxFileBytes) return "file is too large";
    return "cannot open the file";
}

} // namespace

JsonFileResult ParseJsonText(const std::string& text) {
    if (text.size() > content_limits::kMaxFileBytes) return {std::nullopt, "file is too large"};
    if (NestingDepth(text) > content_limits::kMaxNestingDepth) return {std::nullopt, "nesting is too deep"};
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return {std::nullopt, "malformed JSON"};
    return {std::move(document), {}};
}

JsonFileResult ReadJsonFile(const std::filesystem::path& path) {
    // One open, one fstat and one read. Opened without waiting, so that a pipe is refused rather
    // than waited on; nothing but a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, WhyNotOpened(path)};
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, "cannot read the file size"};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "not a regular file"};
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > content_limits::kMaxFileBytes) return {std::nullopt, "file is too large"};

    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != text.size()) return {std::nullopt, "cannot read the file"};
    return ParseJsonText(text);
}

} // namespace starlume
