#pragma once
// Reading a file that must be an ordinary file of bounded size. A path may name something that
// only looks like a file: a device that never ends (/dev/zero), a pipe that blocks until someone
// writes, a socket; reading one of those would exhaust memory or hang. Such paths, and files
// larger than the bound, are refused with a message that says what they are.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sl {

struct FileText {
    std::string text;
    std::string error; // empty when the file was read
    bool ok() const { return error.empty(); }
};

// The whole content of `path` when it is a regular file (links followed) of at most `maxBytes`.
FileText ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// Why `path` is not a regular file of at most `maxBytes` ("a pipe", "larger than 4 MB", ...), or
// nothing when it is one. A path that does not exist is refused too.
std::optional<std::string> NotARegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

} // namespace sl
