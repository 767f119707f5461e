/*
 * Parses requests incrementally as a state machine whose position survives between calls to Feed.
 * Feed waits for a whole head, hands it to ParseHead, lets BeginBody choose how the body is
 * delimited, then runs one of the two body readers and erases from the input what was consumed.
 * The helpers return NeedMore to mean "no fault so far", and phase_ tells which step comes next.
 * After a request is complete or has failed, Feed reads nothing more until Reset is called.
 */
#include "server/http/RequestParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "protocol/UrlCodec.h"

namespace starlume::server::http {
namespace {

bool IsTokenChar(char c) {
    // The cast matters: passing a negative char to the cctype functions is undefined, and bytes
    // above 127 may be negative.
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Whether the comma-separated `list` holds `token` (compared in lower case).
bool ListHas(std::string_view list, std::string_view token) {
    // `token` must be given in lower case, since only the list's items are lowered. For "Upgrade,
    // Close" the second item is trimmed and lowered to "close" before it is compared.
    while (!list.empty()) {
        auto comma = list.find(',');
        if (Lowered(Trimmed(list.substr(0, comma))) == token) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The end of the head (just past its blank line) in `input` from `from` on, or npos.
std::size_t HeadEnd(const std::string& input, std::size_t from) {
    // A head ends at a line feed followed by an empty line, with or without a carriage return: for
    // "\n\n" the result is two past the first line feed, for "\n\r\n" three past it. When the
    // bytes stop in the middle of such a sequence, nothing is found and a later call must look at
    // that line feed again.
    for (std::size_t at = input.find('\n', from); at != std::string::npos; at = input.find('\n', at + 1)) {
        if (at + 1 < input.size() && input[at + 1] == '\n') return at + 2;
        if (at + 2 < input.size() && input[at + 1] == '\r' && input[at + 2] == '\n') return at + 3;
    }
    return std::string::npos;
}

// Takes one line (up to "\n", without "\r\n") from `input` at `used`; false when incomplete.
bool TakeLine(const std::string& input, std::size_t& used, std::string_view& line) {
    // `used` moves only when a whole line is there. `line` is a view into `input`, so it is valid
    // only while `input` stays unchanged.
    auto end = input.find('\n', used);
    if (end == std::string::npos) return false;
    line = std::string_view(input).substr(used, end - used);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    used = end + 1;
    return true;
}

} // namespace

// Failure is sticky: later calls to Feed return Failed without reading. keepAlive_ is cleared
// because after a fault the start of the next request is unknown.
RequestParser::Progress RequestParser::Fail(int status, std::string message) {
    phase_ = Phase::Failed;
    fault_ = {status, std::move(message)};
    keepAlive_ = false;
    return Progress::Failed;
}

void RequestParser::Reset() {
    phase_ = Phase::Idle;
    scannedHead_ = 0;
    request_ = {};
    fault_ = {};
    keepAlive_ = true;
    wantsContinue_ = false;
    bodyLeft_ = 0;
    bodyBytes_ = 0;
    chunkPart_ = ChunkPart::Size;
    trailerBytes_ = 0;
}

// Only the request is handed over. The phase stays Done and KeepAlive() can still be read, so
// Reset must follow before the next request is fed.
HttpRequest RequestParser::TakeRequest() {
    HttpRequest taken = std::move(request_);
    request_ = {};
    return taken;
}

RequestParser::Progress RequestParser::Feed(std::string& input) {
    if (phase_ == Phase::Failed) return Progress::Failed;
    // Bytes that follow a finished request are left alone, which keeps a pipelined request intact
    // until Reset.
    if (phase_ == Phase::Done) return Progress::Complete;
    if (phase_ == Phase::Idle) {
        // Blank lines between requests are allowed and skipped.
        std::size_t skip = 0;
        while (skip < input.size() && (input[skip] == '\r' || input[skip] == '\n')) ++skip;
        input.erase(0, skip);
        if (input.empty()) return Progress::NeedMore;
        phase_ = Phase::Head;
    }
    std::size_t used = 0;
    Progress progress = Progress::NeedMore;
    if (phase_ == Phase::Head) {
        // Scanning resumes two bytes back because the previous input may have ended in "\n\r".
        // With 40 bytes scanned, the search starts at 38, where that line feed would be. This
        // avoids rescanning the whole head for each arrival, but relies on the caller only
        // appending to `input` in between.
        std::size_t end = HeadEnd(input, scannedHead_ > 2 ? scannedHead_ - 2 : 0);
        if (end == std::string::npos) {
            scannedHead_ = input.size();
            // Without a line feed, all the bytes so far belong to the request line, so an endless
            // one is refused before it fills the larger head limit.
            auto firstLine = input.find('\n');
            if ((firstLine == std::string::npos ? input.size() : firstLine) > limits_.maxRequestLineBytes)
                return Fail(414, "The request line is too long");
            if (input.size() > limits_.maxHeadBytes) return Fail(431, "The request head is too large");
            return Progress::NeedMore;
        }
        if (end > limits_.maxHeadBytes) return Fail(431, "The request head is too large");
        progress = ParseHead(std::string_view(input).substr(0, end));
        used = end;
        // Here NeedMore means the head was accepted. After a failure BeginBody must not run, as it
        // would overwrite the Failed phase.
        if (progress == Progress::NeedMore) progress = BeginBody();
    }
    // The body may start in the same input as the head, so reading goes on at `used`. When the
    // head came in an earlier call, `used` is 0.
    if (phase_ == Phase::FixedBody) progress = ReadFixedBody(input, used);
    else if (phase_ == Phase::Chunked) progress = ReadChunked(input, used);
    input.erase(0, used);
    // A request without a body becomes Done in BeginBody, which still returns NeedMore; without
    // this line the caller would wait for bytes that need not come.
    if (progress == Progress::NeedMore && phase_ == Phase::Done) progress = Progress::Complete;
    return progress;
}

RequestParser::Progress RequestParser::ParseHead(std::string_view head) {
    std::size_t lineEnd = head.find('\n');
    std::string_view requestLine = head.substr(0, lineEnd);
    if (!requestLine.empty() && requestLine.back() == '\r') requestLine.remove_suffix(1);
    if (requestLine.size() > limits_.maxRequestLineBytes) return Fail(414, "The request line is too long");
    auto firstSpace = requestLine.find(' ');
    auto lastSpace = requestLine.rfind(' ');
    // The first and last spaces must differ, so three parts are needed. Further spaces end up in
    // the target and are refused below: "GET /a b HTTP/1.1" gives the target "/a b".
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return Fail(400, "Malformed request line");
    std::string_view method = requestLine.substr(0, firstSpace);
    std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    std::string_view version = requestLine.substr(lastSpace + 1);
    if (!IsToken(method)) return Fail(400, "Malformed request method");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        // A well-formed but unsupported version such as "HTTP/2.0" gets 505; text that is no HTTP
        // version gets 400.
        if (version.starts_with("HTTP/")) return Fail(505, "Only HTTP/1.0 and HTTP/1.1 are served");
        return Fail(400, "Malformed request line");
    }
    // The absolute form names the server too; only its path matters here.
    if (target.starts_with("http://") || target.starts_with("https://")) {
        auto slash = target.find('/', target.find("//") + 2);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    if (target.empty() || (target.front() != '/' && target != "*")) return Fail(400, "Malformed request target");
    if (target.find_first_of(" \t\r\n") != std::string_view::npos) return Fail(400, "Malformed request target");

    // The parts are copied into strings because the views point into the input, which Feed erases
    // after parsing.
    request_.method = std::string(method);
    request_.target = std::string(target);
    auto question = target.find('?');
    // The target is split at "?" before decoding, so an encoded "%3F" stays in the path. The query
    // is kept undecoded.
    request_.path = protocol::PercentDecode(target.substr(0, question));
    if (question != std::string_view::npos) request_.query = std::string(target.substr(question + 1));

    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 1);
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        if (line.front() == ' ' || line.front() == '\t') return Fail(400, "Folded header lines are not accepted");
        auto colon = line.find(':');
        // The name must be a token right up to the colon, so "Host : x" is refused for its space.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Fail(400, "Malformed header");
        // Checked before adding: with a limit of 100, the 100th header is accepted and the 101st
        // fails.
        if (request_.headers.size() >= limits_.maxHeaderCount) return Fail(431, "Too many request headers");
        request_.headers.push_back({std::string(line.substr(0, colon)), std::string(Trimmed(line.substr(colon + 1)))});
    }

    const bool http10 = version == "HTTP/1.0";
    const std::string& connection = request_.HeaderValue("Connection");
    // The defaults differ: HTTP/1.0 closes unless "keep-alive" is listed, HTTP/1.1 stays open
    // unless "close" is.
    keepAlive_ = http10 ? ListHas(connection, "keep-alive") : !ListHas(connection, "close");
    wantsContinue_ = !http10 && Lowered(request_.HeaderValue("Expect")) == "100-continue";
    return Progress::NeedMore;
}

RequestParser::Progress RequestParser::BeginBody() {
    const std::string* encoding = FindHeader(request_.headers, "Content-Encoding");
    if (encoding && !encoding->empty() && Lowered(*encoding) != "identity")
        return Fail(415, "Request bodies with a Content-Encoding are not accepted; send the body uncompressed");
    const std::string* transfer = FindHeader(request_.headers, "Transfer-Encoding");
    std::optional<std::size_t> length;
    for (const auto& header : request_.headers) {
        // Comparing the length first saves lowering every header name; "content-length" has 14
        // characters.
        if (header.name.size() != 14 || Lowered(header.name) != "content-length") continue;
        std::size_t value = 0;
        const char* begin = header.value.data();
        const char* end = begin + header.value.size();
        auto [stop, error] = std::from_chars(begin, end, value);
        // The whole value must be digits that fit the type: "5x", "+5" and "5, 5" all fail, as
        // does a number that overflows.
        if (header.value.empty() || error != std::errc() || stop != end) return Fail(400, "Malformed Content-Length");
        // Repeated headers pass when they agree: 5 and 5 is accepted, 5 and 6 is not.
        if (length && *length != value) return Fail(400, "Conflicting Content-Length headers");
        length = value;
    }
    if (transfer) {
        // Two ways of delimiting the body could disagree on where the next request begins, so
        // neither is preferred.
        if (length) return Fail(400, "A request cannot carry both Content-Length and Transfer-Encoding");
        if (Lowered(*transfer) != "chunked") return Fail(501, "Only the chunked transfer coding is accepted");
        phase_ = Phase::Chunked;
        chunkPart_ = ChunkPart::Size;
        return Progress::NeedMore;
    }
    // The limit is tested before the reserve below, so a declared length cannot ask for more than
    // maxBodyBytes.
    if (length && *length > limits_.maxBodyBytes) return Fail(413, "Request body too large");
    bodyLeft_ = length.value_or(0);
    phase_ = bodyLeft_ > 0 ? Phase::FixedBody : Phase::Done;
    if (phase_ == Phase::FixedBody) request_.body.reserve(bodyLeft_);
    return Progress::NeedMore;
}

RequestParser::Progress RequestParser::ReadFixedBody(std::string& input, std::size_t& used) {
    // Takes no more than the body still needs; with 10 bytes left and 25 available, 15 remain for
    // the next request.
    std::size_t take = std::min(bodyLeft_, input.size() - used);
    request_.body.append(input, used, take);
    used += take;
    bodyLeft_ -= take;
    bodyBytes_ += take;
    if (bodyLeft_ == 0) phase_ = Phase::Done;
    return phase_ == Phase::Done ? Progress::Complete : Progress::NeedMore;
}

RequestParser::Progress RequestParser::ReadChunked(std::string& input, std::size_t& used) {
    // Each pass handles one part and falls to the next through chunkPart_, which, with bodyLeft_,
    // lets a chunk be split anywhere between calls.
    while (true) {
        switch (chunkPart_) {
        case ChunkPart::Size: {
            std::string_view line;
            std::size_t at = used;
            if (!TakeLine(input, at, line)) {
                // An unfinished size line is read again from its start next time, so it is bounded
                // here rather than left to grow.
                if (input.size() - used > 1024) return Fail(400, "Malformed chunk size");
                return Progress::NeedMore;
            }
            used = at;
            line = Trimmed(line.substr(0, line.find(';'))); // chunk extensions are ignored
            std::size_t size = 0;
            // Sizes are hexadecimal: "1a;x=1" is cut to "1a" and means 26 bytes.
            auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
            if (line.empty() || error != std::errc() || stop != line.data() + line.size())
                return Fail(400, "Malformed chunk size");
            // Subtracting cannot wrap, because earlier chunks passed this same test, and adding
            // `size` to the body length instead could overflow.
            if (size > limits_.maxBodyBytes - request_.body.size()) return Fail(413, "Request body too large");
            bodyLeft_ = size;
            // A chunk of size 0 carries no data and marks the end of the body.
            chunkPart_ = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
            break;
        }
        case ChunkPart::Data: {
            std::size_t take = std::min(bodyLeft_, input.size() - used);
            request_.body.append(input, used, take);
            used += take;
            bodyLeft_ -= take;
            bodyBytes_ += take;
            if (bodyLeft_ > 0) return Progress::NeedMore;
            chunkPart_ = ChunkPart::DataEnd;
            break;
        }
        case ChunkPart::DataEnd: {
            std::string_view line;
            std::size_t at = used;
            if (!TakeLine(input, at, line)) {
                // Only a line end may follow the data, so more than two bytes without a line feed
                // cannot be one.
                if (input.size() - used > 2) return Fail(400, "Malformed chunk");
                return Progress::NeedMore;
            }
            if (!line.empty()) return Fail(400, "Malformed chunk");
            used = at;
            chunkPart_ = ChunkPart::Size;
            break;
        }
        case ChunkPart::Trailer: {
            std::string_view line;
            std::size_t at = used;
            if (!TakeLine(input, at, line)) {
                // The partial line is counted for this test but not added to trailerBytes_, since
                // it will be read again in full.
                if (trailerBytes_ + (input.size() - used) > limits_.maxHeadBytes)
                    return Fail(431, "The request trailer is too large");
                return Progress::NeedMore;
            }
            trailerBytes_ += at - used;
            used = at;
            if (trailerBytes_ > limits_.maxHeadBytes) return Fail(431, "The request trailer is too large");
            if (line.empty()) {
                phase_ = Phase::Done;
                return Progress::Complete;
            }
            break; // trailer fields are read and dropped
        }
        }
    }
}

} // namespace starlume::server::http
