#include "engine/services/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Log.h"
#include "engine/services/web/FetchTarget.h"
#include "engine/services/web/Transfer.h"
#include "engine/services/web/Worker.h"

namespace sl {
namespace {

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool IsValidHeaderName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isgraph(c) && c != ':'; });
}

std::string Lowercase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

WebRequest::WebRequest(HttpMethod method, std::string url) : transfer_(std::make_shared<web::Transfer>()) {
    transfer_->method = method;
    transfer_->url = std::move(url);
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(HttpMethod::Get, std::move(url)); }

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    WebRequest request(HttpMethod::Post, std::move(url));
    request.SetBody(std::move(body), contentType);
    return request;
}

WebRequest WebRequest::Put(std::string url, std::string body, std::string contentType) {
    WebRequest request(HttpMethod::Put, std::move(url));
    request.SetBody(std::move(body), contentType);
    return request;
}

WebRequest WebRequest::Patch(std::string url, std::string body, std::string contentType) {
    WebRequest request(HttpMethod::Patch, std::move(url));
    request.SetBody(std::move(body), contentType);
    return request;
}

WebRequest WebRequest::Delete(std::string url) { return WebRequest(HttpMethod::Delete, std::move(url)); }

WebRequest::~WebRequest() { Release(); }

WebRequest::WebRequest(WebRequest&& other) noexcept
    : transfer_(std::move(other.transfer_)), worker_(std::move(other.worker_)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Release();
        transfer_ = std::move(other.transfer_);
        worker_ = std::move(other.worker_);
    }
    return *this;
}

void WebRequest::Release() {
    if (!transfer_) return;
    transfer_->DetachHandler();
    if (worker_ && !transfer_->done.load()) {
        transfer_->abortRequested.store(true);
        worker_->Wake();
    }
    transfer_.reset();
    worker_.reset();
}

bool WebRequest::Configurable() const {
    if (!transfer_->sent) return true;
    log::Warn("Web request to {} already sent; configuration ignored", transfer_->url);
    return false;
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
    if (!Configurable()) return;
    // A line break would let a value smuggle in further headers or a second request.
    if (!IsValidHeaderName(name) || HasLineBreak(value)) {
        transfer_->configError = "Invalid request header";
        return;
    }
    // curl drops a header given as "Name:"; "Name;" sends it with an empty value.
    std::string line(name);
    line += value.empty() ? ";" : ": ";
    line += value;
    transfer_->headers.push_back(std::move(line));
}

void WebRequest::SetBody(std::string body, std::string_view contentType) {
    if (!Configurable()) return;
    transfer_->body = std::move(body);
    transfer_->hasBody = true;
    if (!contentType.empty()) SetHeader("Content-Type", contentType);
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (Configurable()) transfer_->timeoutMs = static_cast<long>(std::max<std::int64_t>(0, timeout.count()));
}

void WebRequest::SetConnectTimeout(std::chrono::milliseconds timeout) {
    if (Configurable()) transfer_->connectTimeoutMs = static_cast<long>(std::max<std::int64_t>(0, timeout.count()));
}

void WebRequest::SetDownloadFile(std::filesystem::path file) {
    if (Configurable()) transfer_->downloadFile = std::move(file);
}

void WebRequest::SetResumableDownload(bool enabled) {
    if (Configurable()) transfer_->resumable = enabled;
}

void WebRequest::SetLineStream(bool enabled) {
    if (Configurable()) transfer_->lineStream = enabled;
}

void WebRequest::SetChunkHandler(std::function<void(std::string_view)> handler) {
    if (!Configurable()) return;
    std::lock_guard lock(transfer_->handlerMutex);
    transfer_->chunkHandler = std::move(handler);
}

void WebRequest::Send() {
    web::Transfer& t = *transfer_;
    if (t.sent) return;
    t.sent = true;
    if (!t.configError.empty()) return t.Finish(t.configError, false);
    web::FetchTarget target = web::ResolveFetchTarget(t.url);
    if (!target.error.empty()) {
        // The query may carry a credential (?auth=...), so it stays out of the log.
        log::Warn("Web request to {} refused: {}", std::string_view(t.url).substr(0, t.url.find('?')), target.error);
        return t.Finish(std::move(target.error), false);
    }
    t.fetchUrl = std::move(target.url);
    t.local = target.local;
    worker_ = web::Worker::Shared();
    worker_->Submit(transfer_);
}

void WebRequest::Abort() {
    web::Transfer& t = *transfer_;
    if (t.done.load()) return;
    if (!t.sent) {
        t.sent = true;
        return t.Finish("Request aborted", false);
    }
    t.abortRequested.store(true);
    worker_->Wake();
}

const std::string& WebRequest::url() const { return transfer_->url; }

bool WebRequest::isSent() const { return transfer_->sent; }

bool WebRequest::isDone() const { return transfer_->done.load(std::memory_order_acquire); }

float WebRequest::progress() const {
    const web::Transfer& t = *transfer_;
    if (isDone() && t.completed.load()) return 1.0f;
    const std::uint64_t expected = t.expected.load();
    if (expected == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(t.downloaded.load()) / static_cast<double>(expected)));
}

std::uint64_t WebRequest::downloadedBytes() const { return transfer_->downloaded.load(); }

long WebRequest::responseCode() const { return transfer_->responseCode.load(); }

const std::string& WebRequest::error() const { return isDone() ? transfer_->error : Empty(); }

const std::string& WebRequest::text() const { return isDone() ? transfer_->received : Empty(); }

std::span<const std::byte> WebRequest::data() const { return std::as_bytes(std::span(text())); }

std::optional<std::string> WebRequest::responseHeader(std::string_view name) const {
    std::lock_guard lock(transfer_->mutex);
    auto found = transfer_->responseHeaders.find(Lowercase(name));
    if (found == transfer_->responseHeaders.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, std::string> WebRequest::responseHeaders() const {
    std::lock_guard lock(transfer_->mutex);
    return transfer_->responseHeaders;
}

std::vector<std::string> WebRequest::TakeLines() {
    std::lock_guard lock(transfer_->mutex);
    std::vector<std::string> taken(std::make_move_iterator(transfer_->lines.begin()),
                                   std::make_move_iterator(transfer_->lines.end()));
    transfer_->lines.clear();
    return taken;
}

} // namespace sl
