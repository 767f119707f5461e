// The e-mail lookup function: tells whether an address is registered. The application writes
// every "." of the address as "dot" and escapes nothing else, so the query is read raw (a "+"
// stays a "+") and compared with the registered addresses written the same way.
#include <httplib.h>

#include "protocol/EmailLookup.h"
#include "protocol/UrlCodec.h"
#include "server/ServerContext.h"

namespace starlume::server {
namespace {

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
            return equals == std::string_view::npos ? std::string() : protocol::PercentDecode(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

} // namespace

void RegisterEmailLookupRoute(httplib::Server& http, ServerContext& context) {
    namespace lookup = protocol::email_lookup;
    http.Get(lookup::kPath, [&context](const httplib::Request& request, httplib::Response& response) {
        auto app = RawQueryValue(request.target, lookup::kAppKey);
        auto email = RawQueryValue(request.target, lookup::kEmailKey);
        if (!app || app->empty() || !email || email->empty()) {
            response.status = 400;
            response.set_content("Missing app or email", "text/plain");
            return;
        }
        bool taken = context.accounts.IsDottedEmailRegistered(LookupForm(*email));
        response.set_content(taken ? lookup::kTaken : lookup::kFree, "text/plain");
    });
}

} // namespace starlume::server
