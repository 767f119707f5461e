#pragma once
// The store a server (or an admin command) works on, and the secrets every server of a
// deployment must agree on. Without shared-store settings it is the data folder's SQLite store,
// with the signing key and admin credential in the folder; with them it is a PostgreSQL database
// that several servers share (its tables created and migrated on opening), holding the secrets
// too, so that a token from one server is good on every other. The data folder then keeps a copy
// of the admin credential, which the admin commands on that folder use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/AccountStorage.h"
#include "server/DataFolder.h"
#include "server/Pg.h"
#include "server/TreeStorage.h"

namespace starlume::server {

struct StoreOptions {
    std::optional<PgSettings> shared;
    // SQLite only: the size limit (0: none) and whether the write-ahead log gets its room.
    std::uint64_t maxBytes = 0;
    bool reserveLog = false;
};

class Storage {
public:
    // `serving`: a server about to serve the store; a SQLite store is then checked first. Throws
    // std::runtime_error (StorageUnavailable among them) when the store cannot be opened.
    static std::unique_ptr<Storage> Open(const DataFolder& folder, const StoreOptions& options, bool serving);
    virtual ~Storage() = default;

    // Call first from one thread (the server does so as it starts).
    virtual TreeStorage& Tree() = 0;
    virtual AccountStorage& Accounts() = 0;
    // The encoded key ID tokens are signed with, created on first use.
    virtual std::string SigningKey() = 0;
    // The admin credential, created on first use.
    virtual std::string AdminToken() = 0;
    // The connections of a shared store; nothing for the data folder's own.
    virtual PgPool* SharedPool() { return nullptr; }
};

} // namespace starlume::server
