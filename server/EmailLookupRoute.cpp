// The e-mail lookup function: tells whether an address is registered. The application writes
// every "." of the address as "dot" and escapes nothing else, so the query is read raw (a "+"
// stays a "+") and compared with the registered addresses written the same way.
#include <httplib.h>

#include "server/ServerContext.h"

namespace starlume::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<std::string> RawQueryValue(const std::string& target, std::string_view key) {
    auto question = target.find('?');
    if (question == std::string::npos) return std::nullopt;
    std::string_view query(target);
    query.remove_prefix(question + 1);
    while (!query.empty()) {
        auto end = query.find('&');
        std::string_view pair = query.substr(0, end);
        auto equals = pair.find('=');
        if (pair.substr(0, equals) == key)
            return equals == std::string_view::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace

void RegisterEmailLookupRoute(httplib::Server& http, ServerContext& context) {
    http.Get("/searchEmails", [&context](const httplib::Request& request, httplib::Response& response) {
        auto app = RawQueryValue(request.target, "app");
        auto email = RawQueryValue(request.target, "email");
        if (!app || app->empty() || !email || email->empty()) {
            response.status = 400;
            response.set_content("Missing app or email", "text/plain");
            return;
        }
        bool taken = context.accounts.IsDottedEmailRegistered(DottedEmail(*email));
        response.set_content(taken ? "Email already registered" : "Create new account", "text/plain");
    });
}

}  // namespace starlume::server
