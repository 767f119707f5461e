// Proves that this server serves its data folder: the answer to a caller's challenge is keyed with
// the folder's admin credential, so an admin command can tell its own server from whatever else
// may listen where server.json points, before it sends the credential.
#include "server/Secrets.h"
#include "server/ServerContext.h"
#include "server/http/Router.h"

namespace starlume::server {

void RegisterServerIdentityRoute(http::Router& router, ServerContext& context) {
    router.Exact(
        "GET", kServerIdentityPath, [&context](const http::HttpRequest& request, http::HttpResponse& response) {
            const std::string challenge = request.Param("challenge");
            if (challenge.empty() || challenge.size() > 128) {
                response.status = 400;
                response.SetContent(R"({"error": "a challenge of 1 to 128 characters is needed"})", "application/json");
                return;
            }
            response.SetContent(Json{{"proof", IdentityProof(context.adminToken, challenge)}}.dump(),
                                "application/json");
        });
}

} // namespace starlume::server
