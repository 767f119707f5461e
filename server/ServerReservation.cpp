#include "server/ServerReservation.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "server/StoreCheck.h"

namespace starlume::server {
namespace {

ServingLock LockFolder(const DataFolder& folder) {
    folder.CreateRoot();
    return ServingLock(folder.root);
}

} // namespace

ServerReservation::ServerReservation(ServerOptions options)
    : options_(std::move(options)), folder_{options_.dataFolder}, socket_(http::Listen(options_.host, options_.port)),
      lock_(LockFolder(folder_)) {
    // The lock is this process's, so a server.json found now was left by a server that died;
    // admin commands would otherwise take it for a live one until this server writes its own.
    std::error_code ignored;
    std::filesystem::remove(folder_.ServerInfo(), ignored);
    if (!lock_.NameAddress(Url())) spdlog::warn("cannot name the address in {}'s serving lock", folder_.root.string());
}

std::string ServerReservation::Url() const {
    const std::string& host = options_.host;
    const bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(socket_.port);
}

void ServerReservation::PrepareStore() {
    folder_.Create();
    if (!options_.sharedStore) CheckStoreBeforeServing(folder_);
    storeChecked_ = true;
}

} // namespace starlume::server
