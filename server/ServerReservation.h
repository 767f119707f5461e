#pragma once
// A data folder and an address held for a server that starts later, cheaply: the folder's lock
// is taken (so a second server on it is refused at once) and the socket bound and listening (so
// the address is known, and clients may connect: they wait in the socket's queue until the
// server starts and accepts them). The store is not opened and server.json is not written; the
// lock file names the address meanwhile.
#include <string>

#include "server/DataFolder.h"
#include "server/ServerOptions.h"
#include "server/ServingLock.h"
#include "server/http/ListeningSocket.h"

namespace starlume::server {

class ServerReservation {
public:
    // Throws std::runtime_error when another server holds the folder or the address cannot be
    // bound.
    explicit ServerReservation(ServerOptions options);
    ServerReservation(ServerReservation&&) noexcept = default;
    ServerReservation& operator=(ServerReservation&&) = delete;

    int Port() const { return socket_.port; }
    // "http://HOST:PORT"
    std::string Url() const;
    // The listening socket: readable once a client waits. For polling; the server accepts.
    int ListeningFd() const { return socket_.fd.Get(); }
    const ServerOptions& Options() const { return options_; }

    // Creates the folder's files and looks at its store as the server would before serving it
    // (throws std::runtime_error when it is damaged), so that an admin command may write into
    // the store directly before the server starts; the server then does not look again.
    void PrepareStore();

private:
    friend class Server;

    ServerOptions options_;
    DataFolder folder_;
    // Declared before the lock, so that the lock goes first: a client refused when the socket
    // closes finds the folder free already.
    http::ListeningSocket socket_;
    ServingLock lock_;
    bool storeChecked_ = false;
};

} // namespace starlume::server
