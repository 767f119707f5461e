#include "server/AdminTreeWriter.h"

#include <httplib.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "protocol/Paths.h"
#include "protocol/TreeValues.h"
#include "protocol/UrlCodec.h"
#include "server/BadRequest.h"
#include "server/Database.h"
#include "server/Secrets.h"
#include "server/ServerContext.h"
#include "server/ServingLock.h"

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

struct ServerInfo {
    std::string url;
    pid_t pid = 0;
};

std::optional<ServerInfo> ReadServerInfo(const DataFolder& folder) {
    std::ifstream in(folder.ServerInfo());
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Json info = Json::parse(text.str(), nullptr, false);
    if (!info.is_object() || !info.contains("url") || !info["url"].is_string()) return std::nullopt;
    pid_t pid = info.contains("pid") && info["pid"].is_number_integer() ? info["pid"].get<pid_t>() : 0;
    return ServerInfo{info["url"].get<std::string>(), pid};
}

bool ProcessIsAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Whether the server at `url` answers a fresh challenge as only the holder of `credential` can.
bool ServerProvesItself(const std::string& url, const std::string& credential) {
    httplib::Client client(url);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    const std::string challenge = RandomToken(24);
    auto result = client.Get(std::string(kServerIdentityPath) + "?challenge=" + challenge);
    if (!result || result->status != 200) return false;
    Json answer = Json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("proof") || !answer["proof"].is_string()) return false;
    return ConstantTimeEquals(answer["proof"].get<std::string>(), IdentityProof(credential, challenge));
}

} // namespace

std::optional<std::string> AdminTreeWriter::AdvertisedUrl(const DataFolder& folder) {
    auto info = ReadServerInfo(folder);
    if (!info) return std::nullopt;
    return info->url;
}

AdminTreeWriter::AdminTreeWriter(DataFolder folder, StoreOptions store)
    : folder_(std::move(folder)), store_(std::move(store)) {
    if (!std::filesystem::is_directory(folder_.root))
        throw std::runtime_error(folder_.root.string() + " is not a data folder");
    auto info = ReadServerInfo(folder_);
    // Left behind by a server that is gone: nobody serves the folder, whoever listens there now.
    if (!info || !ProcessIsAlive(info->pid) || !ServingLock::IsHeld(folder_.root)) return;
    if (auto holder = ServingLock::Holder(folder_.root); holder && *holder != info->pid)
        throw std::runtime_error("process " + std::to_string(*holder) + " serves " + folder_.root.string() +
                                 " but its server.json names process " + std::to_string(info->pid) +
                                 "; nothing was written");
    std::string url = Reachable(info->url);
    std::string credential = folder_.ReadOrCreateAdminToken();
    if (!ServerProvesItself(url, credential))
        throw std::runtime_error("what answers at " + url + " did not prove that it serves " + folder_.root.string() +
                                 ", so it was not given the admin credential; nothing was written");
    serverUrl_ = url;
    adminToken_ = std::move(credential);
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
    auto storage = Storage::Open(folder_, store_, false);
    SubscriptionHub noSubscribers;
    Database database(storage->Tree(), noSubscribers);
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
