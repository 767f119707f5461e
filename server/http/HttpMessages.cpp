#include "server/http/HttpMessages.h"

#include <strings.h>

#include "protocol/UrlCodec.h"

namespace starlume::server::http {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string DecodeFormText(std::string_view text) {
    std::string spaced(text);
    for (auto& c : spaced)
        if (c == '+') c = ' ';
    return protocol::PercentDecode(spaced);
}

} // namespace

const std::string* FindHeader(const std::vector<Header>& headers, std::string_view name) {
    for (const auto& header : headers)
        if (SameName(header.name, name)) return &header.value;
    return nullptr;
}

const std::string& HttpRequest::HeaderValue(std::string_view name) const {
    static const std::string kNone;
    const std::string* value = FindHeader(headers, name);
    return value ? *value : kNone;
}

std::string HttpRequest::Param(std::string_view key) const { return FormValue(query, key).value_or(""); }

std::optional<std::string> FormValue(std::string_view form, std::string_view key) {
    while (!form.empty()) {
        const auto end = form.find('&');
        const std::string_view pair = form.substr(0, end);
        const auto equals = pair.find('=');
        if (DecodeFormText(pair.substr(0, equals)) == key)
            return equals == std::string_view::npos ? std::string() : DecodeFormText(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        form.remove_prefix(end + 1);
    }
    return std::nullopt;
}

void HttpResponse::SetContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

void HttpResponse::SetHeader(std::string name, std::string value) {
    for (auto& header : headers) {
        if (SameName(header.name, name)) {
            header.value = std::move(value);
            return;
        }
    }
    headers.push_back({std::move(name), std::move(value)});
}

std::string_view ReasonPhrase(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    case 507: return "Insufficient Storage";
    default: return "Unknown";
    }
}

} // namespace starlume::server::http
