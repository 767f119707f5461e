// The realtime database over REST: any path plus ".json"; GET reads (or streams, with
// "Accept: text/event-stream"), PUT replaces, PATCH updates several children, POST adds a child
// under a new time-ordered key, DELETE removes. "?auth=" carries the credential.
#include <httplib.h>
#include <spdlog/spdlog.h>

#include "protocol/EventStream.h"
#include "protocol/TreeValues.h"
#include "server/BadRequest.h"
#include "server/EventStream.h"
#include "server/ServerContext.h"

namespace starlume::server {
namespace {

constexpr const char* kPathPattern = R"((/.*)\.json)";

void SendJson(httplib::Response& response, int status, const Json& body, bool pretty = false) {
    response.status = status;
    response.set_content(pretty ? body.dump(2) : body.dump(), "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& message) {
    SendJson(response, status, {{"error", message}});
}

struct Permission {
    std::optional<Caller> caller;
    bool allowed = false;
};

class DatabaseHandlers {
public:
    explicit DatabaseHandlers(ServerContext& context) : context_(context) {}

    void Get(const httplib::Request& request, httplib::Response& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            if (!context_.rules.Current()->CanRead(caller, path)) return SendError(response, 401, "Permission denied");
            if (request.get_header_value("Accept").find(protocol::kEventStreamMediaType) != std::string::npos)
                return ServeEventStream(context_, path, caller, request.get_param_value("auth"), response);
            SendJson(response, 200, context_.database.Read(path), request.get_param_value("print") == "pretty");
        });
    }

    void Put(const httplib::Request& request, httplib::Response& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = context_.database.PreparePut(path, ParseBody(request));
            if (CommitIfAllowed(change, caller, response))
                Reply(request, response, protocol::RestoreArrays(change.writes[0].value));
        });
    }

    void Patch(const httplib::Request& request, httplib::Response& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = context_.database.PreparePatch(path, ParseBody(request));
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, change.patchData);
        });
    }

    void Post(const httplib::Request& request, httplib::Response& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = context_.database.PreparePush(path, ParseBody(request));
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, {{"name", change.at.back()}});
        });
    }

    void Delete(const httplib::Request& request, httplib::Response& response) {
        Guard(request, response, [&](const TreePath& path, const Caller& caller) {
            auto change = context_.database.PreparePut(path, Json());
            if (CommitIfAllowed(change, caller, response)) Reply(request, response, Json());
        });
    }

private:
    using Body = std::function<void(const TreePath&, const Caller&)>;

    // Parses the path and credential, then runs `body`; maps refusals and faults to responses.
    void Guard(const httplib::Request& request, httplib::Response& response, const Body& body) {
        try {
            TreePath path = ParseTreePath(std::string(request.matches[1]));
            auto caller = context_.ResolveCaller(request.get_param_value("auth"));
            if (!caller) return SendError(response, 401, "Auth token is expired or not valid");
            body(path, *caller);
        } catch (const BadRequest& refused) {
            SendError(response, 400, refused.what());
        } catch (const std::exception& error) {
            spdlog::error("{} {} failed: {}", request.method, request.path, error.what());
            SendError(response, 500, "Internal error");
        }
    }

    static Json ParseBody(const httplib::Request& request) {
        Json body = Json::parse(request.body, nullptr, false);
        if (body.is_discarded()) throw BadRequest("Invalid data; couldn't parse JSON object, array, or value.");
        return body;
    }

    bool CommitIfAllowed(const PreparedChange& change, const Caller& caller, httplib::Response& response) {
        auto rules = context_.rules.Current();
        for (const auto& write : change.writes) {
            if (!rules->CanWrite(caller, write.path)) {
                SendError(response, 401, "Permission denied");
                return false;
            }
        }
        context_.database.Commit(change);
        return true;
    }

    static void Reply(const httplib::Request& request, httplib::Response& response, const Json& body) {
        if (request.get_param_value("print") == "silent") {
            response.status = 204;
            return;
        }
        SendJson(response, 200, body, request.get_param_value("print") == "pretty");
    }

    ServerContext& context_;
};

} // namespace

void RegisterDatabaseRoutes(httplib::Server& http, ServerContext& context) {
    auto handlers = std::make_shared<DatabaseHandlers>(context);
    http.Get(kPathPattern, [handlers](const auto& request, auto& response) { handlers->Get(request, response); });
    http.Put(kPathPattern, [handlers](const auto& request, auto& response) { handlers->Put(request, response); });
    http.Patch(kPathPattern, [handlers](const auto& request, auto& response) { handlers->Patch(request, response); });
    http.Post(kPathPattern, [handlers](const auto& request, auto& response) { handlers->Post(request, response); });
    http.Delete(kPathPattern, [handlers](const auto& request, auto& response) { handlers->Delete(request, response); });
}

} // namespace starlume::server
