#pragma once
// Locations in the realtime database as the client holds them: the keys from the root. What a key
// may be and how a path is written on the wire are the shared rules of protocol/Paths.h; a
// location with a refused key fails its requests before anything is sent.
#include "protocol/Paths.h"

namespace starlume::hosted {

using DatabaseKeys = protocol::KeyPath;

} // namespace starlume::hosted
