#pragma once
// Where the hosted services live and how patiently the client talks to them. One value is shared
// by the authentication service, the database and the e-mail lookup.
#include <chrono>
#include <string>
#include <string_view>

namespace starlume::hosted {

struct HostedConfig {
    // "http://HOST:PORT" or "https://HOST"; empty means no server is configured.
    std::string baseUrl;
    // Names the account store a saved sign-in belongs to, so that a refresh token is only ever
    // sent back to the server that issued it. Empty means the base URL.
    std::string credentialScope;

    std::chrono::milliseconds requestTimeout{30000};
    // Streams reconnect after this delay, doubling up to the maximum while attempts keep failing.
    std::chrono::milliseconds reconnectInitial{500};
    std::chrono::milliseconds reconnectMax{30000};
    // A stream that brings nothing at all (not even a keep-alive) for this long is reopened.
    std::chrono::milliseconds streamIdleLimit{90000};

    // True for an http or https base URL.
    bool usable() const;
    // The base URL followed by `target` ("/path?query").
    std::string Url(std::string_view target) const;
    // The host name or address of the base URL.
    std::string Host() const;
    std::string Scope() const { return credentialScope.empty() ? baseUrl : credentialScope; }
};

// The configuration with the base URL's trailing slashes removed.
HostedConfig Normalized(HostedConfig config);

} // namespace starlume::hosted
