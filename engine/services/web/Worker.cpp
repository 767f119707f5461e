#include "engine/services/web/Worker.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/services/Log.h"
#include "engine/services/web/ErrorText.h"

namespace sl::web {

struct Worker::Active {
    std::shared_ptr<Transfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    int file = -1; // the ".part" file of a download to a file
    std::filesystem::path partFile;
    std::uint64_t written = 0; // the length of `file` so far
    std::uint64_t flushStarted = 0; // of those, the bytes whose writeback has been started
    std::uint64_t resumeFrom = 0; // bytes of the part kept from an earlier, cut transfer
    bool bodyStarted = false;
    bool discardBody = false; // an error page or redirect body never reaches the part

    ~Active() {
        if (file >= 0) ::close(file);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

namespace {

std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}

std::string Lowercase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Starting the disk writes of a large download as it arrives leaves the sync at its end little to
// wait for; the data is only durable after that sync, as before.
constexpr std::uint64_t kWritebackStep = 8u << 20;

bool WriteAll(int fd, const char* data, size_t bytes) {
    while (bytes > 0) {
        const ssize_t n = ::write(fd, data, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool AppendToPart(Worker::Active& active, const char* data, size_t bytes) {
    if (!WriteAll(active.file, data, bytes)) return false;
    active.written += bytes;
    if (active.written - active.flushStarted >= kWritebackStep) {
        // Only a hint to start writing back: a failure here shows again in the final sync.
        ::sync_file_range(active.file, static_cast<off_t>(active.flushStarted),
                          static_cast<off_t>(active.written - active.flushStarted), SYNC_FILE_RANGE_WRITE);
        active.flushStarted = active.written;
    }
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& active = *static_cast<Worker::Active*>(user);
    Transfer& t = *active.transfer;
    const size_t bytes = size * count;
    // Returning less than was given stops the transfer.
    if (t.abortRequested.load()) return 0;
    const std::string_view chunk(data, bytes);
    if (active.file >= 0 && !active.bodyStarted) {
        active.bodyStarted = true;
        const long code = t.responseCode.load();
        active.discardBody = code < 200 || code >= 300;
        if (!active.discardBody && code != 206 && active.resumeFrom > 0) {
            // The whole file came back: the kept part goes.
            if (::ftruncate(active.file, 0) != 0 || ::lseek(active.file, 0, SEEK_SET) != 0) return 0;
            active.resumeFrom = 0;
            active.written = active.flushStarted = 0;
            t.downloaded.store(0);
        }
    }
    if (active.file >= 0) {
        if (active.discardBody) return bytes;
        if (!AppendToPart(active, data, bytes)) return 0;
    } else if (t.lineStream) {
        t.AppendToLines(chunk);
    } else {
        t.received.append(chunk);
    }
    t.downloaded.fetch_add(bytes);
    t.NotifyChunk(chunk);
    return bytes;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Worker::Active*>(user)->transfer;
    const size_t bytes = size * count;
    const std::string_view line = TrimLine(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
        // A new response starts (after a redirect or "100 Continue"): forget the previous one.
        long code = 0;
        if (const auto space = line.find(' '); space != std::string_view::npos) {
            const std::string_view rest = line.substr(space + 1);
            std::from_chars(rest.data(), rest.data() + rest.size(), code);
        }
        std::lock_guard lock(t.mutex);
        t.statusLine = std::string(line);
        t.responseHeaders.clear();
        t.responseCode.store(code);
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;
    std::string name = Lowercase(TrimLine(line.substr(0, colon)));
    const std::string_view value = TrimLine(line.substr(colon + 1));
    std::lock_guard lock(t.mutex);
    auto [it, inserted] = t.responseHeaders.try_emplace(std::move(name), value);
    if (!inserted) it->second.append(", ").append(value);
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& active = *static_cast<Worker::Active*>(user);
    Transfer& t = *active.transfer;
    // A resumed transfer's length is that of the rest.
    const std::uint64_t kept = t.responseCode.load() == 206 ? active.resumeFrom : 0;
    if (downloadTotal > 0) t.expected.store(kept + static_cast<std::uint64_t>(downloadTotal));
    return t.abortRequested.load() ? 1 : 0;
}

void ConfigureMethod(CURL* easy, const Transfer& t) {
    switch (t.method) {
    case HttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Post: curl_easy_setopt(easy, CURLOPT_POST, 1L); break;
    case HttpMethod::Put: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case HttpMethod::Patch: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case HttpMethod::Delete: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }
    if (t.method != HttpMethod::Get && (t.hasBody || t.method == HttpMethod::Post)) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
    }
}

} // namespace

std::shared_ptr<Worker> Worker::Shared() {
    static const std::shared_ptr<Worker> worker = std::make_shared<Worker>();
    return worker;
}

Worker::Worker() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Logging once here makes the log outlive this worker at exit, as the worker's thread logs.
    log::Debug("Web worker starting");
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    thread_.join();
    curl_multi_cleanup(multi_);
}

void Worker::Submit(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back(std::move(transfer));
    }
    Wake();
}

void Worker::Wake() { curl_multi_wakeup(multi_); }

void Worker::Run() {
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(submitted_);
        }
        for (auto& transfer : incoming) Start(std::move(transfer));
        StopAborted();
        int running = 0;
        curl_multi_perform(multi_, &running);
        CollectFinished();
        // Returns early when a socket is ready, a curl timer is due, or Wake() is called.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: whatever is still running or waiting ends as aborted.
    for (auto& [easy, active] : active_) active->transfer->abortRequested.store(true);
    StopAborted();
    std::lock_guard lock(mutex_);
    for (auto& transfer : submitted_) transfer->Finish("Request aborted", false);
    submitted_.clear();
}

void Worker::Start(std::shared_ptr<Transfer> transfer) {
    if (transfer->abortRequested.load()) return transfer->Finish("Request aborted", false);

    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    Transfer& t = *active->transfer;
    active->easy = curl_easy_init();
    if (active->easy == nullptr) return t.Finish("Cannot start the request", false);
    CURL* easy = active->easy;

    if (!t.downloadFile.empty()) {
        active->partFile = t.downloadFile;
        active->partFile += ".part";
        std::error_code ec;
        std::filesystem::create_directories(active->partFile.parent_path(), ec);
        if (t.resumable) {
            const auto kept = std::filesystem::file_size(active->partFile, ec);
            active->resumeFrom = ec ? 0 : kept;
        }
        // Each piece curl hands over (up to its buffer size) goes straight to the file.
        const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (active->resumeFrom > 0 ? O_APPEND : O_TRUNC);
        active->file = ::open(active->partFile.c_str(), mode, 0666);
        active->written = active->flushStarted = active->resumeFrom;
        if (active->file < 0) {
            log::Warn("Cannot write {}: {}", active->partFile.string(), std::generic_category().message(errno));
            return t.Finish("Cannot write the downloaded data", false);
        }
    }

    curl_easy_setopt(easy, CURLOPT_URL, t.fetchUrl.c_str());
    if (!t.downloadFile.empty()) curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024L);
    // Each request reaches only what its URL form allows: redirects never lead to local files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, t.local ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Starlume");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    if (!t.local) ConfigureMethod(easy, t);

    for (const auto& header : t.headers) active->headers = curl_slist_append(active->headers, header.c_str());
    if (active->resumeFrom > 0) {
        const std::string range = "Range: bytes=" + std::to_string(active->resumeFrom) + "-";
        active->headers = curl_slist_append(active->headers, range.c_str());
        t.downloaded.store(active->resumeFrom);
    }
    // Send bodies at once rather than waiting for "100 Continue".
    if (t.hasBody) active->headers = curl_slist_append(active->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, active.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, active.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return t.Finish("Cannot start the request", false);
    active_.emplace(easy, std::move(active));
}

void Worker::StopAborted() {
    std::vector<CURL*> aborted;
    for (auto& [easy, active] : active_)
        if (active->transfer->abortRequested.load()) aborted.push_back(easy);
    for (CURL* easy : aborted) Complete(easy, CURLE_ABORTED_BY_CALLBACK);
}

void Worker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
}

void Worker::Complete(CURL* easy, CURLcode result) {
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    std::unique_ptr<Active> active = std::move(found->second);
    active_.erase(found);
    curl_multi_remove_handle(multi_, easy);
    Transfer& t = *active->transfer;

    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (t.local && result == CURLE_OK) code = 200;
    t.responseCode.store(code);

    std::string error;
    bool whole = false;
    if (t.abortRequested.load()) {
        error = "Request aborted";
    } else if (result != CURLE_OK) {
        error = TransferErrorText(result);
    } else {
        whole = true;
        if (code >= 400) {
            std::lock_guard lock(t.mutex);
            error = HttpErrorText(code, t.statusLine);
        }
    }
    if (t.lineStream) t.FlushPartialLine();

    if (active->file >= 0) {
        const bool flushed = ::fsync(active->file) == 0;
        const bool closed = ::close(active->file) == 0;
        active->file = -1;
        if (error.empty() && !(flushed && closed)) {
            error = "Cannot write the downloaded data";
            whole = false;
        }
        std::error_code ec;
        if (error.empty()) {
            std::filesystem::rename(active->partFile, t.downloadFile, ec);
            if (ec) {
                log::Warn("Cannot move {} into place: {}", active->partFile.string(), ec.message());
                error = "Cannot write the downloaded data";
                whole = false;
            }
        }
        // A cut resumable transfer keeps its part for the next try; an answer that says the
        // part is wrong (416: it reaches past the file's end) or any other failure drops it.
        const bool cut = !whole && code != 416 && code < 400;
        if (!error.empty() && !(t.resumable && cut)) std::filesystem::remove(active->partFile, ec);
    }
    t.Finish(std::move(error), whole);
}

} // namespace sl::web
