// Static files of the data folder's "files" folder: content archives and pictures. A name is
// one plain file name; anything that could reach outside the folder is refused.
#include <fcntl.h>
#include <sys/stat.h>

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
        response.contentType = ContentTypeOf(*file);
        response.file = http::FileContent{std::move(fd), static_cast<std::uint64_t>(info.st_size)};
    });
}

} // namespace starlume::server
