#include "server/AdminTreeWriter.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "protocol/Paths.h"
#include "protocol/TreeValues.h"
#include "protocol/UrlCodec.h"
#include "server/BadRequest.h"
#include "server/Database.h"

namespace starlume::server {
namespace {

// Text from the command line is checked as a request body would be, before anything is sent.
void RefuseWhatTheTreeCannotHold(const Json& value, std::size_t depth) {
    if (auto problem = protocol::ValueProblem(value, depth)) throw BadRequest(*problem);
}

// A server bound to every interface is reached through loopback.
std::string Reachable(std::string url) {
    for (auto [any, loopback] : {std::pair{"//0.0.0.0:", "//127.0.0.1:"}, std::pair{"//[::]:", "//[::1]:"}}) {
        auto at = url.find(any);
        if (at != std::string::npos) url.replace(at, std::string(any).size(), loopback);
    }
    return url;
}

} // namespace

std::optional<std::string> AdminTreeWriter::AdvertisedUrl(const DataFolder& folder) {
    std::ifstream in(folder.ServerInfo());
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Json info = Json::parse(text.str(), nullptr, false);
    if (!info.is_object() || !info.contains("url") || !info["url"].is_string()) return std::nullopt;
    return info["url"].get<std::string>();
}

AdminTreeWriter::AdminTreeWriter(DataFolder folder) : folder_(std::move(folder)) {
    if (!std::filesystem::is_directory(folder_.root))
        throw std::runtime_error(folder_.root.string() + " is not a data folder");
    if (auto url = AdvertisedUrl(folder_)) {
        serverUrl_ = Reachable(*url);
        adminToken_ = folder_.ReadOrCreateAdminToken();
    }
}

std::optional<Json> AdminTreeWriter::SendToServer(const std::string& method, const TreePath& path, const Json& body) {
    if (!serverUrl_) return std::nullopt;
    httplib::Client client(*serverUrl_);
    client.set_connection_timeout(2);
    client.set_read_timeout(30);
    const std::string target = protocol::JsonUrlPath(path) + "?auth=" + protocol::PercentEncode(adminToken_);
    auto result = method == "POST" ? client.Post(target, body.dump(), "application/json")
                                   : client.Put(target, body.dump(), "application/json");
    if (!result) {
        // Nobody listens there any more: the server has gone, its server.json is stale.
        if (result.error() == httplib::Error::Connection) {
            serverUrl_.reset();
            return std::nullopt;
        }
        throw std::runtime_error("the server at " + *serverUrl_ +
                                 " did not answer: " + httplib::to_string(result.error()));
    }
    Json reply = Json::parse(result->body, nullptr, false);
    if (result->status != 200) {
        std::string message = reply.is_object() && reply.contains("error") ? reply["error"].dump() : result->body;
        throw std::runtime_error("the server refused the write (" + std::to_string(result->status) + "): " + message);
    }
    return reply;
}

void AdminTreeWriter::WriteLocally(bool push, const TreePath& path, const Json& value, std::string* key) {
    TreeStore store(folder_.Database());
    SubscriptionHub noSubscribers;
    Database database(store, noSubscribers);
    auto change = std::make_shared<const PreparedChange>(push ? database.PreparePush(path, value)
                                                              : database.PreparePut(path, value));
    database.Commit(change);
    if (key) *key = change->at.back();
}

void AdminTreeWriter::Put(const TreePath& path, const Json& value) {
    RefuseWhatTheTreeCannotHold(value, path.size());
    if (SendToServer("PUT", path, value)) return;
    WriteLocally(false, path, value, nullptr);
}

std::string AdminTreeWriter::Push(const TreePath& path, const Json& value) {
    RefuseWhatTheTreeCannotHold(value, path.size() + 1);
    if (auto reply = SendToServer("POST", path, value)) return reply->value("name", "");
    std::string key;
    WriteLocally(true, path, value, &key);
    return key;
}

} // namespace starlume::server
