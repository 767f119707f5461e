// Static files of the data folder's "files" folder: content archives and pictures. A name is
// one plain file name; anything that could reach outside the folder is refused.
#include <httplib.h>

#include <fstream>
#include <memory>

#include "server/FileNames.h"
#include "server/ServerContext.h"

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

void NotFound(httplib::Response& response) {
    response.status = 404;
    response.set_content("Not found", "text/plain");
}

} // namespace

void RegisterFileRoutes(httplib::Server& http, ServerContext& context) {
    http.Get(R"(/files/(.+))", [&context](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        if (!IsPlainFileName(name)) return NotFound(response);
        auto file = ResolveInside(context.filesFolder, name);
        if (!file) return NotFound(response);
        auto stream = std::make_shared<std::ifstream>(*file, std::ios::binary);
        std::error_code error;
        auto size = std::filesystem::file_size(*file, error);
        if (!*stream || error) return NotFound(response);
        response.set_content_provider(static_cast<std::size_t>(size), ContentTypeOf(*file),
                                      [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          char buffer[64 * 1024];
                                          stream->clear();
                                          stream->seekg(static_cast<std::streamoff>(offset));
                                          std::size_t chunk = std::min(length, sizeof buffer);
                                          stream->read(buffer, static_cast<std::streamsize>(chunk));
                                          auto got = static_cast<std::size_t>(stream->gcount());
                                          return got > 0 && sink.write(buffer, got);
                                      });
    });
}

} // namespace starlume::server
