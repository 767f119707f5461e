#pragma once
// The HTTP/1.1 server the hosted services run on: a listening socket, a few event loops that
// hold the connections (an idle or slow client costs a little memory, never a thread), and two
// lanes of worker threads that run the handlers. Limits on clients are in HttpOptions.h.
#include <atomic>
#include <memory>
#include <vector>

#include "server/http/ConnectionBudget.h"
#include "server/http/ConnectionSet.h"
#include "server/http/HttpOptions.h"
#include "server/http/ListeningSocket.h"
#include "server/http/Router.h"
#include "server/http/WorkerPool.h"

namespace starlume::server::http {

class HttpServer {
public:
    HttpServer(Router router, HttpOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address and starts serving; returns the bound port. Throws std::runtime_error
    // when the address cannot be bound.
    int Start();
    // Starts serving on a socket bound and listening already (the options' address is not used);
    // the clients waiting in its queue are accepted first. Returns its port.
    int Start(ListeningSocket socket);
    // Stops accepting, lets running handlers finish, closes every connection. Idempotent.
    void Stop();

    // Connections held right now.
    std::size_t Connections() { return budget_.Total(); }

private:
    class Listener;

    HttpOptions options_;
    Router router_;
    ConnectionBudget budget_;
    WorkerPool databaseLane_;
    WorkerPool accountLane_;
    ConnectionEnv env_;
    std::vector<std::unique_ptr<ConnectionSet>> sets_;
    std::unique_ptr<Listener> listener_;
    std::uint64_t nextId_ = 0; // touched only by the listener, on the first loop
    bool started_ = false;
};

} // namespace starlume::server::http
