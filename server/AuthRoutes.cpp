// The authentication endpoints, shaped like the public REST interface of hosted auth services.
#include <httplib.h>
#include <spdlog/spdlog.h>

#include "server/ServerContext.h"

namespace starlume::server {
namespace {

void SendJson(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void SendFailure(httplib::Response& response, int status, const std::string& code) {
    SendJson(response, status,
             {{"error",
               {{"code", status},
                {"message", code},
                {"errors", Json::array({{{"message", code}, {"domain", "global"}, {"reason", "invalid"}}})}}}});
}

using Operation = std::function<Json(const httplib::Request&)>;

httplib::Server::Handler Guarded(Operation operation) {
    return [operation = std::move(operation)](const httplib::Request& request, httplib::Response& response) {
        try {
            SendJson(response, 200, operation(request));
        } catch (const AuthFailure& failure) {
            SendFailure(response, failure.Status(), failure.what());
        } catch (const std::exception& error) {
            spdlog::error("{} failed: {}", request.path, error.what());
            SendFailure(response, 500, "INTERNAL_ERROR");
        }
    };
}

Json BodyJson(const httplib::Request& request) {
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw AuthFailure("INVALID_JSON");
    return body;
}

bool IsFormBody(const httplib::Request& request) {
    return request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
}

} // namespace

void RegisterAuthRoutes(httplib::Server& http, ServerContext& context) {
    AuthService& auth = context.auth;
    http.Post("/v1/accounts:signUp", Guarded([&auth](const auto& request) { return auth.SignUp(BodyJson(request)); }));
    http.Post("/v1/accounts:signInWithPassword",
              Guarded([&auth](const auto& request) { return auth.SignIn(BodyJson(request)); }));
    http.Post("/v1/accounts:lookup", Guarded([&auth](const auto& request) { return auth.Lookup(BodyJson(request)); }));
    http.Post("/v1/accounts:sendOobCode",
              Guarded([&auth](const auto& request) { return auth.SendOobCode(BodyJson(request)); }));
    http.Post("/v1/accounts:resetPassword", Guarded([&context](const auto& request) {
                  Json result = context.auth.ResetPassword(BodyJson(request));
                  // Open streams of the account re-check their credential, which is now void.
                  context.hub.WakeAll();
                  return result;
              }));
    http.Post("/v1/token", Guarded([&auth](const httplib::Request& request) {
                  if (IsFormBody(request))
                      return auth.Refresh(request.get_param_value("grant_type"),
                                          request.get_param_value("refresh_token"));
                  Json body = BodyJson(request);
                  return auth.Refresh(body.value("grant_type", ""), body.value("refresh_token", ""));
              }));
}

} // namespace starlume::server
