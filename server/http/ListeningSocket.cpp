/*
 * Turns a host and port into a non-blocking stream socket that already listens. The host is
 * resolved to a list of addresses, which are tried in order, and the first that takes both bind
 * and listen is returned with the port the kernel reports for it. An address that fails is passed
 * over, so the last exception means that none worked.
 */
#include "server/http/ListeningSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <stdexcept>

namespace starlume::server::http {

ListeningSocket Listen(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With an empty host the node is null, and AI_PASSIVE makes that mean the wildcard address.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot resolve " + host);
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    for (addrinfo* at = found; at; at = at->ai_next) {
        UniqueFd fd(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol));
        if (!fd) continue;
        int yes = 1;
        ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd.Get(), at->ai_addr, at->ai_addrlen) != 0 || ::listen(fd.Get(), SOMAXCONN) != 0) continue;
        // The port is read back because bind replaces port 0 with a free one.
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
        const int boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                                : reinterpret_cast<sockaddr_in&>(bound).sin_port);
        return {std::move(fd), boundPort};
    }
    throw std::runtime_error("cannot listen on " + host + ":" + service);
}

} // namespace starlume::server::http
