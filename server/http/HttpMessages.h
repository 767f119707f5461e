#pragma once
// One HTTP request as the handlers see it, and the response they fill in. A request carries its
// decoded path, its query still encoded, the headers (names compared without regard to case), the
// whole body and the address of the peer. A response carries a status, headers and either a body
// held in memory, an open file sent as the body, or a stream that goes on until it ends
// (server-sent events).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/StreamBody.h"
#include "server/http/UniqueFd.h"

namespace starlume::server::http {

struct Header {
    std::string name;
    std::string value;
};

// The first value of `name` among `headers`, or nothing.
const std::string* FindHeader(const std::vector<Header>& headers, std::string_view name);

struct HttpRequest {
    std::string method;
    std::string target; // as sent: the path and the query, still encoded
    std::string path; // percent-decoded, without the query
    std::string query; // what follows "?", still encoded
    std::vector<Header> headers;
    std::string body;
    std::string peerAddress; // the client's IP address as text
    std::string routeMatch; // the part of the path the route left over (Router.h)

    // The first header of that name, or "".
    const std::string& HeaderValue(std::string_view name) const;
    // The first value of `key` in the query, decoded ("+" reads as a space); "" when absent.
    std::string Param(std::string_view key) const;
};

// The first value of `key` in form-encoded text (a query, or an x-www-form-urlencoded body),
// decoded with "+" as a space.
std::optional<std::string> FormValue(std::string_view form, std::string_view key);

struct FileContent {
    UniqueFd fd;
    std::uint64_t size = 0;
};

struct HttpResponse {
    int status = 200;
    std::vector<Header> headers;
    std::string contentType;
    std::string body;
    std::optional<FileContent> file; // sent instead of `body` when set
    std::shared_ptr<StreamBody> stream; // sent chunked, instead of `body`, when set

    void SetContent(std::string content, std::string type);
    void SetHeader(std::string name, std::string value);
};

// "OK", "Not Found", ...
std::string_view ReasonPhrase(int status);

} // namespace starlume::server::http
