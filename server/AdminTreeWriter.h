#pragma once
// Tree writes of the admin commands: over HTTP to the folder's running server when there is one,
// so that its subscribers are told, otherwise directly into the store (with a shared store, the
// deployment's servers then tell their subscribers). The server named
// in server.json is trusted with the admin credential only when its process is alive, holds the
// folder's lock, and answers a fresh challenge with a proof keyed by that credential; a server.json
// left behind by a server that died names nobody, whatever may listen on its port now.
#include <optional>
#include <string>

#include "server/DataFolder.h"
#include "server/JsonTree.h"
#include "server/Storage.h"

namespace starlume::server {

class AdminTreeWriter {
public:
    // Throws std::runtime_error when a server holds the folder but cannot be trusted with the
    // credential (it is not the process server.json names, or it does not prove itself).
    explicit AdminTreeWriter(DataFolder folder, StoreOptions store = {});

    // Both throw std::runtime_error when the write was refused or failed.
    void Put(const TreePath& path, const Json& value);
    std::string Push(const TreePath& path, const Json& value);

    // The URL of the running server the writes went through, if any.
    const std::optional<std::string>& ServerUrl() const { return serverUrl_; }

    // The URL the folder's server.json names, whether or not it still answers.
    static std::optional<std::string> AdvertisedUrl(const DataFolder& folder);

private:
    // Sends the request to the running server; nothing when no server answers there.
    std::optional<Json> SendToServer(const std::string& method, const TreePath& path, const Json& body);
    void WriteLocally(bool push, const TreePath& path, const Json& value, std::string* key);

    DataFolder folder_;
    StoreOptions store_;
    std::optional<std::string> serverUrl_;
    std::string adminToken_;
};

} // namespace starlume::server
