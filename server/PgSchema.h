#pragma once
// The tables of the shared store, created and migrated by the server itself: `schema_version`
// holds the version they are at, and a server brings an older store up to its own version in one
// transaction (servers starting together take turns). A store of a newer version than this
// server knows is refused rather than half understood.
#include "server/Pg.h"

namespace starlume::server {

// The version this server writes.
inline constexpr int kPgSchemaVersion = 1;

// The channel on which every committed tree transaction is announced: "SEQUENCE /path".
inline constexpr char kChangeChannel[] = "starlume_changes";

// The channel on which a password change is announced, so that every server's streams of that
// account re-check their credential at once.
inline constexpr char kCredentialChannel[] = "starlume_credentials";

// Throws std::runtime_error when the store is of a newer version, StorageUnavailable when the
// database cannot be reached.
void MigratePgSchema(PgConnection& connection);

// The schema version the store is at (0 for a database without the tables).
int PgSchemaVersionOf(PgConnection& connection);

} // namespace starlume::server
