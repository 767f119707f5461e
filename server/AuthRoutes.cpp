// The authentication endpoints, shaped like the public REST interface of hosted auth services.
#include <spdlog/spdlog.h>

#include "server/ServerContext.h"
#include "server/StorageErrors.h"
#include "server/http/Router.h"

namespace starlume::server {
namespace {

using http::HttpRequest;
using http::HttpResponse;

void SendJson(HttpResponse& response, int status, const Json& body) {
    response.status = status;
    response.SetContent(body.dump(), "application/json");
}

void SendFailure(HttpResponse& response, int status, const std::string& code) {
    SendJson(response, status,
             {{"error",
               {{"code", status},
                {"message", code},
                {"errors", Json::array({{{"message", code}, {"domain", "global"}, {"reason", "invalid"}}})}}}});
}

using Operation = std::function<Json(const HttpRequest&)>;

http::Handler Guarded(Operation operation) {
    return [operation = std::move(operation)](const HttpRequest& request, HttpResponse& response) {
        try {
            SendJson(response, 200, operation(request));
        } catch (const AuthFailure& failure) {
            SendFailure(response, failure.Status(), failure.what());
        } catch (const StorageFull& full) {
            spdlog::error("{} refused: {}", request.path, full.what());
            SendFailure(response, 507, "INSUFFICIENT_STORAGE");
        } catch (const StorageUnavailable& down) {
            spdlog::error("{} failed: {}", request.path, down.what());
            SendFailure(response, 503, "SERVICE_UNAVAILABLE");
        } catch (const std::exception& error) {
            spdlog::error("{} failed: {}", request.path, error.what());
            SendFailure(response, 500, "INTERNAL_ERROR");
        }
    };
}

Json BodyJson(const HttpRequest& request) {
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw AuthFailure("INVALID_JSON");
    return body;
}

bool IsFormBody(const HttpRequest& request) {
    return request.HeaderValue("Content-Type").starts_with("application/x-www-form-urlencoded");
}

// A text field of a JSON body; anything else in its place reads as missing.
std::string TextField(const Json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void RegisterAuthRoutes(http::Router& router, ServerContext& context) {
    AuthService& auth = context.auth;
    const auto accounts = http::Lane::Accounts;
    router.Exact("POST", "/v1/accounts:signUp",
                 Guarded([&auth](const auto& request) { return auth.SignUp(BodyJson(request)); }), accounts);
    router.Exact("POST", "/v1/accounts:signInWithPassword",
                 Guarded([&auth](const auto& request) { return auth.SignIn(BodyJson(request), request.peerAddress); }),
                 accounts);
    router.Exact("POST", "/v1/accounts:lookup",
                 Guarded([&auth](const auto& request) { return auth.Lookup(BodyJson(request)); }));
    router.Exact("POST", "/v1/accounts:sendOobCode", Guarded([&auth](const auto& request) {
                     return auth.SendOobCode(BodyJson(request), request.peerAddress);
                 }),
                 accounts);
    router.Exact("POST", "/v1/accounts:resetPassword", Guarded([&context](const auto& request) {
                     Json result = context.auth.ResetPassword(BodyJson(request));
                     // Open streams of the account re-check their credential, which is now void.
                     context.hub.WakeAll();
                     return result;
                 }),
                 accounts);
    router.Exact("POST", "/v1/token", Guarded([&auth](const HttpRequest& request) {
                     if (IsFormBody(request))
                         return auth.Refresh(http::FormValue(request.body, "grant_type").value_or(""),
                                             http::FormValue(request.body, "refresh_token").value_or(""));
                     Json body = BodyJson(request);
                     return auth.Refresh(TextField(body, "grant_type"), TextField(body, "refresh_token"));
                 }),
                 accounts);
}

} // namespace starlume::server
