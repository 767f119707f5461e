#pragma once
// The hosted realtime JSON database: references by path, one-time reads, writes and value
// subscriptions over HTTP (REST reads and writes of <path>.json, server-sent events for
// subscriptions), as the signed-in user of `auth` when someone is signed in. Every outcome and
// every change is delivered on the main thread.
#include <memory>
#include <string_view>

#include "platform/hosted/DatabaseReference.h"
#include "platform/hosted/HostedConfig.h"

namespace starlume::hosted {

class AuthService;
class DatabaseCore;

class Database {
public:
    // `auth` may be null (every request as nobody); it must outlive the database.
    Database(HostedConfig config, AuthService* auth);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    DatabaseReference RootReference() const;
    // A reference to "a/b/c"; a refused key makes a reference whose every request fails.
    DatabaseReference Reference(std::string_view path) const;

private:
    std::shared_ptr<DatabaseCore> core_;
};

} // namespace starlume::hosted
