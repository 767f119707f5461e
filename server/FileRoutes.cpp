// Static files of the data folder's "files" folder: content archives and pictures. A name is
// one plain file name; anything that could reach outside the folder is refused. Each file carries
// an ETag, and a range request (with If-Range) gets the rest of it, so a cut download resumes.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "server/ByteRange.h"
#include "server/FileNames.h"
#include "server/ServerContext.h"
#include "server/http/Router.h"

namespace starlume::server {
namespace {

std::string ContentTypeOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".zip") return "application/zip";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    if (extension == ".json") return "application/json";
    return "application/octet-stream";
}

// The file `name` names inside `folder`, resolved through links, when it is a regular file there.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path base = fs::canonical(folder, error);
    if (error) return std::nullopt;
    fs::path file = fs::canonical(base / name, error);
    if (error || file.parent_path() != base || !fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

// Changes whenever the file is replaced or rewritten.
std::string EntityTag(const struct stat& info) {
    char text[64];
    std::snprintf(text, sizeof text, "\"%llx-%llx\"", static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<unsigned long long>(info.st_mtim.tv_nsec));
    return text;
}

void NotFound(http::HttpResponse& response) {
    response.status = 404;
    response.SetContent("Not found", "text/plain");
}

} // namespace

void RegisterFileRoutes(http::Router& router, ServerContext& context) {
    router.Prefix("GET", "/files/", [&context](const http::HttpRequest& request, http::HttpResponse& response) {
        const std::string& name = request.routeMatch;
        if (!IsPlainFileName(name)) return NotFound(response);
        auto file = ResolveInside(context.filesFolder, name);
        if (!file) return NotFound(response);
        // Opened without following links again, and only a regular file is sent.
        http::UniqueFd fd(::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info {};
        if (!fd || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return NotFound(response);
        const auto size = static_cast<std::uint64_t>(info.st_size);
        const std::string tag = EntityTag(info);
        response.SetHeader("ETag", tag);
        response.SetHeader("Accept-Ranges", "bytes");
        const std::string& ifRange = request.HeaderValue("If-Range");
        ByteRange range = ReadByteRange(request.HeaderValue("Range"), size);
        if (!ifRange.empty() && ifRange != tag) range = {ByteRange::Kind::Whole, 0, size};
        if (range.kind == ByteRange::Kind::Unsatisfiable) {
            response.status = 416;
            response.SetHeader("Content-Range", "bytes */" + std::to_string(size));
            response.SetContent("Range not satisfiable", "text/plain");
            return;
        }
        response.contentType = ContentTypeOf(*file);
        if (range.kind == ByteRange::Kind::Part) {
            response.status = 206;
            response.SetHeader("Content-Range", "bytes " + std::to_string(range.offset) + "-" +
                                                    std::to_string(range.offset + range.length - 1) + "/" +
                                                    std::to_string(size));
        }
        response.file = http::FileContent{std::move(fd), range.length, range.offset};
    });
}

} // namespace starlume::server
