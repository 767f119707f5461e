// The e-mail lookup function: tells whether an address is registered. The application writes
// every "." of the address as "dot" and escapes nothing else, so the query is read raw (a "+"
// stays a "+") and compared with the registered addresses written the same way. Each client may
// look up only so many addresses in a while; the answers themselves never change for it.
#include "protocol/EmailLookup.h"
#include "protocol/UrlCodec.h"
#include "server/ServerContext.h"
#include "server/http/Router.h"

namespace starlume::server {
namespace {

std::optional<std::string> RawQueryValue(std::string_view query, std::string_view key) {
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

void RegisterEmailLookupRoute(http::Router& router, ServerContext& context) {
    namespace lookup = protocol::email_lookup;
    router.Exact("GET", lookup::kPath, [&context](const http::HttpRequest& request, http::HttpResponse& response) {
        auto app = RawQueryValue(request.query, lookup::kAppKey);
        auto email = RawQueryValue(request.query, lookup::kEmailKey);
        if (!app || app->empty() || !email || email->empty()) {
            response.status = 400;
            response.SetContent("Missing app or email", "text/plain");
            return;
        }
        if (!context.auth.TakeLookup(request.peerAddress)) {
            response.status = 429;
            response.SetContent("Too many lookups; try again later", "text/plain");
            return;
        }
        bool taken = context.accounts.IsDottedEmailRegistered(LookupForm(*email));
        response.SetContent(taken ? lookup::kTaken : lookup::kFree, "text/plain");
    });
}

} // namespace starlume::server
