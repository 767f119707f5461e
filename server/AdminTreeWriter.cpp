#include "server/AdminTreeWriter.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/Database.h"

namespace starlume::server {
namespace {

std::string PercentEncoded(const std::string& key) {
    static const char* kHex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

// A server bound to every interface is reached through loopback.
std::string Reachable(std::string url) {
    for (auto [any, loopback] : {std::pair{"//0.0.0.0:", "//127.0.0.1:"}, std::pair{"//[::]:", "//[::1]:"}}) {
        auto at = url.find(any);
        if (at != std::string::npos) url.replace(at, std::string(any).size(), loopback);
    }
    return url;
}

}  // namespace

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

std::optional<Json> AdminTreeWriter::SendToServer(const std::string& method, const TreePath& path,
                                                  const Json& body) {
    if (!serverUrl_) return std::nullopt;
    httplib::Client client(*serverUrl_);
    client.set_connection_timeout(2);
    client.set_read_timeout(30);
    std::string target;
    for (const auto& key : path) {
        target += '/';
        target += PercentEncoded(key);
    }
    target += ".json?auth=" + adminToken_;
    auto result = method == "POST" ? client.Post(target, body.dump(), "application/json")
                                   : client.Put(target, body.dump(), "application/json");
    if (!result) {
        // Nobody listens there any more: the server has gone, its server.json is stale.
        if (result.error() == httplib::Error::Connection) {
            serverUrl_.reset();
            return std::nullopt;
        }
        throw std::runtime_error("the server at " + *serverUrl_ + " did not answer: " + httplib::to_string(result.error()));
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
    auto change = push ? database.PreparePush(path, value) : database.PreparePut(path, value);
    database.Commit(change);
    if (key) *key = change.at.back();
}

void AdminTreeWriter::Put(const TreePath& path, const Json& value) {
    if (SendToServer("PUT", path, value)) return;
    WriteLocally(false, path, value, nullptr);
}

std::string AdminTreeWriter::Push(const TreePath& path, const Json& value) {
    if (auto reply = SendToServer("POST", path, value)) return reply->value("name", "");
    std::string key;
    WriteLocally(true, path, value, &key);
    return key;
}

}  // namespace starlume::server
