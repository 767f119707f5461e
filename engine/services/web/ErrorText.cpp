#include "engine/services/web/ErrorText.h"

#include <cctype>

namespace sl::web {
namespace {

std::string_view ReasonPhrase(long code) {
    switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return code < 500 ? "Client Error" : "Server Error";
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}

} // namespace

std::string TransferErrorText(CURLcode code) {
    switch (code) {
    case CURLE_OK: return {};
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve proxy";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return "Unable to complete SSL connection";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return "Connection lost";
    case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
    case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
    case CURLE_URL_MALFORMAT: return "Malformed URL";
    case CURLE_FILE_COULDNT_READ_FILE: return "Cannot read file";
    case CURLE_WRITE_ERROR: return "Cannot write the downloaded data";
    default: return curl_easy_strerror(code);
    }
}

std::string HttpErrorText(long code, std::string_view statusLine) {
    statusLine = Trim(statusLine);
    // "HTTP/1.1 404 Not Found" has two spaces; "HTTP/2 404" has one.
    const auto first = statusLine.find(' ');
    if (first != std::string_view::npos && statusLine.find(' ', first + 1) != std::string_view::npos)
        return std::string(statusLine);
    std::string version = first == std::string_view::npos ? "HTTP/1.1" : std::string(statusLine.substr(0, first));
    return version + " " + std::to_string(code) + " " + std::string(ReasonPhrase(code));
}

} // namespace sl::web
