#pragma once
// A socket bound to an address and listening, made before the HTTP server that accepts on it:
// clients may connect at once and wait in its queue until it is served.
#include <string>

#include "server/http/UniqueFd.h"

namespace starlume::server::http {

struct ListeningSocket {
    UniqueFd fd; // non-blocking
    int port = 0;
};

// Binds `host`:`port` (0 picks a free port) and listens. Throws std::runtime_error when the
// address cannot be resolved or bound.
ListeningSocket Listen(const std::string& host, int port);

} // namespace starlume::server::http
