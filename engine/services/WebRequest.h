#pragma once
// An HTTP request, or a read of a local file, that runs on the shared web worker thread while the
// main thread polls it.
//
//   auto request = sl::WebRequest::Get("https://example.org/cards.json");
//   request.Send();
//   ... each frame: if (request.isDone()) use request.error(), request.text() ...
//
// URLs: http:// and https:// go to the network (redirects are followed within http and https);
// file:///absolute/path reads a local file; asset://relative/path reads from the packaged assets
// folder and refuses names that leave it. A successful local read reports response code 200.
//
// Results (text, data, error) are readable once isDone() is true; progress, downloaded bytes,
// the response code, the response headers and streamed lines can be read while it runs.
// Destroying a request aborts it; nothing of it is used after the destructor returns.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

namespace web {
struct Transfer;
class Worker;
} // namespace web

class WebRequest {
public:
    WebRequest(HttpMethod method, std::string url);
    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, std::string contentType = "application/json");
    static WebRequest Put(std::string url, std::string body, std::string contentType = "application/json");
    static WebRequest Patch(std::string url, std::string body, std::string contentType = "application/json");
    static WebRequest Delete(std::string url);

    ~WebRequest();
    // A moved-from request may only be destroyed or assigned to.
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Configuration, before Send(). A header name or value holding a line break fails the request.
    void SetHeader(std::string_view name, std::string_view value);
    void SetBody(std::string body, std::string_view contentType);
    // Limit on the whole request; zero (the default) means none, which streams need.
    void SetTimeout(std::chrono::milliseconds timeout);
    // Limit on connecting; 10 s by default.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    // Writes the response body to `file` instead of memory. The body goes to "<file>.part", which
    // is renamed to `file` only when the whole response arrived without error; otherwise it is
    // removed, so `file` never holds half a download.
    void SetDownloadFile(std::filesystem::path file);
    // With a download file: a cut transfer (lost connection, timeout, abort) keeps "<file>.part",
    // and a later request for the same file asks only for the rest with a range request and
    // appends it. A server that answers with the whole file (200) starts the part anew; an
    // error answer never reaches the part. Progress and downloaded bytes count the part's bytes.
    void SetResumableDownload(bool enabled);
    // Splits the response body into lines (without "\n" or "\r\n") that TakeLines() hands over as
    // they arrive, instead of keeping it in memory. For server-sent events and other long streams.
    void SetLineStream(bool enabled);
    // Called on the worker thread with every piece of the body as it arrives, for example to wake
    // a consumer. It must not destroy this request.
    void SetChunkHandler(std::function<void(std::string_view chunk)> handler);

    // Starts the request; a second call does nothing.
    void Send();
    // Stops the request; it then finishes soon with the error "Request aborted".
    void Abort();

    const std::string& url() const;
    bool isSent() const;
    bool isDone() const;
    // Download progress 0..1: 0 while the length is unknown, 1 once the response arrived whole.
    float progress() const;
    std::uint64_t downloadedBytes() const;
    // The HTTP status code once the response headers arrived (0 before and for failed connects).
    long responseCode() const;
    // Empty while running and on success. Otherwise "Cannot connect to destination host",
    // "Request timeout", "Request aborted", "HTTP/1.1 404 Not Found" and the like.
    const std::string& error() const;
    // The response body, once done (empty for downloads to a file and line streams).
    const std::string& text() const;
    std::span<const std::byte> data() const;
    // Response header by name, any case; of the final response after redirects.
    std::optional<std::string> responseHeader(std::string_view name) const;
    // All response headers, names in lower case.
    std::map<std::string, std::string> responseHeaders() const;
    // Lines received since the last call, in order (line streams only).
    std::vector<std::string> TakeLines();

private:
    // Lets go of the transfer: stops it if running, and its chunk handler is never called again.
    void Release();
    // Refuses configuration once the worker may read it.
    bool Configurable() const;

    std::shared_ptr<web::Transfer> transfer_;
    std::shared_ptr<web::Worker> worker_;
};

} // namespace sl
