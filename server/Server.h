#pragma once
// The hosted-services server: authentication, the realtime JSON database with streaming
// subscriptions, the e-mail lookup and static files, all over HTTP for one data folder.
// Embeddable: Start() binds and serves on background threads, Stop() ends it. A server may also
// be started later on a folder and address reserved before (ServerReservation.h).
#include <memory>
#include <string>

#include "server/ServerOptions.h"
#include "server/ServerReservation.h"

namespace starlume::server {

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the data folder, binds and starts serving; returns the bound port. Throws
    // std::runtime_error (or a subclass) when the folder cannot be used or the address bound.
    int Start(const ServerOptions& options);
    // Starts serving the reserved folder on the reserved socket, accepting the clients that wait
    // in its queue; returns the port. Throws as above when the folder cannot be used; the
    // reservation is let go then (its socket closed, so that waiting clients are refused).
    int Start(ServerReservation reservation);
    // Ends every stream, stops serving and waits for the serving threads. Idempotent.
    void Stop();

    int Port() const;
    // "http://HOST:PORT"
    std::string Url() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

} // namespace starlume::server
