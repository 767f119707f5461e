// The realtime database over REST: any path plus ".json"; GET reads (or streams, with
// "Accept: text/event-stream"), PUT replaces, PATCH updates several children, POST adds a child
// under a new time-ordered key, DELETE removes. "?auth=" carries the credential.
#include <spdlog/spdlog.h>

#include "protocol/EventStream.h"
#include "protocol/TreeValues.h"
#include "server/BadRequest.h"
#include "server/EventStream.h"
#include "server/ServerContext.h"
#include "server/StorageErrors.h"
#include "server/http/Router.h"

namespace starlume::server {
namespace {

using http::HttpRequest;
using http::HttpResponse;

constexpr const char* kJsonSuffix = ".json";
constexpr const char* kStorageFull = "Insufficient storage: the server has no room for this write; nothing was changed";
constexpr const char* kStorageUnavailable = "Service unavailable: the database cannot be reached; try again shortly";

void SendJson(HttpResponse& response, int status, const Json& body, bool pretty = false) {
    response.status = status;
    response.SetContent(pretty ? body.dump(2) : body.dump(), "application/json");
}

void SendError(HttpResponse& response, int status, const std::string& message) {
    SendJson(response, status, {{"error", message}});
}

struct Permission {
    std::optional<Caller> caller;
    bool allowed = false;
};

class DatabaseHandlers {
public:
    explicit DatabaseHandlers(ServerContext& context) : context_(context) {}

    void Get(const HttpRequest& request, HttpResponse& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            if (!context_.rules.Current()->CanRead(caller, path)) return SendError(response, 401, "Permission denied");
            if (request.HeaderValue("Accept").find(protocol::kEventStreamMediaType) != std::string::npos)
                return ServeEventStream(context_, path, caller, request.Param("auth"), response);
            SendJson(response, 200, context_.database.Read(path), request.Param("print") == "pretty");
        });
    }

    void Put(const HttpRequest& request, HttpResponse& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = Shared(context_.database.PreparePut(path, ParseBody(request)));
            if (CommitIfAllowed(change, caller, response))
                Reply(request, response, protocol::RestoreArrays(change->writes[0].value));
        });
    }

    void Patch(const HttpRequest& request, HttpResponse& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = Shared(context_.database.PreparePatch(path, ParseBody(request)));
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, change->patchData);
        });
    }

    void Post(const HttpRequest& request, HttpResponse& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = Shared(context_.database.PreparePush(path, ParseBody(request)));
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, {{"name", change->at.back()}});
        });
    }

    void Delete(const HttpRequest& request, HttpResponse& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = Shared(context_.database.PreparePut(path, Json()));
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, Json());
        });
    }

private:
    using Body = std::function<void(const TreePath&, const Caller&)>;

    // Parses the path and credential, then runs `body`; maps refusals and faults to responses.
    void Guard(const HttpRequest& request, HttpResponse& response, const Body& body) {
        try {
            TreePath path = ParseTreePath(request.routeMatch);
            auto caller = context_.ResolveCaller(request.Param("auth"));
            if (!caller) return SendError(response, 401, "Auth token is expired or not valid");
            body(path, *caller);
        } catch (const BadRequest& refused) {
            SendError(response, 400, refused.what());
        } catch (const StorageFull& full) {
            spdlog::error("{} {} refused: {}", request.method, request.path, full.what());
            SendError(response, 507, kStorageFull);
        } catch (const StorageUnavailable& down) {
            spdlog::error("{} {} failed: {}", request.method, request.path, down.what());
            SendError(response, 503, kStorageUnavailable);
        } catch (const std::exception& error) {
            spdlog::error("{} {} failed: {}", request.method, request.path, error.what());
            SendError(response, 500, "Internal error");
        }
    }

    static Json ParseBody(const HttpRequest& request) {
        Json body = Json::parse(request.body, nullptr, false);
        if (body.is_discarded()) throw BadRequest("Invalid data; couldn't parse JSON object, array, or value.");
        return body;
    }

    static SharedChange Shared(PreparedChange change) {
        return std::make_shared<const PreparedChange>(std::move(change));
    }

    bool CommitIfAllowed(const SharedChange& change, const Caller& caller, HttpResponse& response) {
        auto rules = context_.rules.Current();
        for (const auto& write : change->writes) {
            if (!rules->CanWrite(caller, write.path)) {
                SendError(response, 401, "Permission denied");
                return false;
            }
        }
        context_.database.Commit(change);
        return true;
    }

    static void Reply(const HttpRequest& request, HttpResponse& response, const Json& body) {
        if (request.Param("print") == "silent") {
            response.status = 204;
            return;
        }
        SendJson(response, 200, body, request.Param("print") == "pretty");
    }

    ServerContext& context_;
};

} // namespace

void RegisterDatabaseRoutes(http::Router& router, ServerContext& context) {
    auto handlers = std::make_shared<DatabaseHandlers>(context);
    router.Suffix("GET", kJsonSuffix,
                  [handlers](const auto& request, auto& response) { handlers->Get(request, response); });
    router.Suffix("PUT", kJsonSuffix,
                  [handlers](const auto& request, auto& response) { handlers->Put(request, response); });
    router.Suffix("PATCH", kJsonSuffix,
                  [handlers](const auto& request, auto& response) { handlers->Patch(request, response); });
    router.Suffix("POST", kJsonSuffix,
                  [handlers](const auto& request, auto& response) { handlers->Post(request, response); });
    router.Suffix("DELETE", kJsonSuffix,
                  [handlers](const auto& request, auto& response) { handlers->Delete(request, response); });
}

} // namespace starlume::server
