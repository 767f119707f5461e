#pragma once
// The look a server takes at its store before serving it: a store that is new (or empty) is said
// so in the log, with a warning when the folder has been served before; a damaged store is
// refused with a message that says what to do, rather than served and answered with errors.
#include "server/DataFolder.h"

namespace starlume::server {

// Throws std::runtime_error when the store cannot be opened or fails its integrity check.
void CheckStoreBeforeServing(const DataFolder& folder);

} // namespace starlume::server
