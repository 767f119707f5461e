#pragma once
// Whether the network can be reached. By default it is always reachable. The front end switches
// on the system check: reachable over the local network when this machine has a non-loopback
// interface that is up and running, or when the configured server is on loopback (the embedded
// server needs no network). It does not probe the server itself; failed requests say that.
// Tests force a value with an override.
#include <optional>
#include <string>
#include <string_view>

namespace sl {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    NetworkReachability current() const;
    bool isReachable() const { return current() != NetworkReachability::NotReachable; }

    // An override wins over every check; nullopt removes it.
    void SetOverride(std::optional<NetworkReachability> value) { override_ = value; }
    // Checks this machine's interfaces on every call to current(); `serverHost` is the host name
    // or address of the hosted services.
    void UseSystemCheck(std::string serverHost);

    static bool IsLoopbackHost(std::string_view host);
    static bool HasNonLoopbackInterfaceUp();

private:
    std::optional<NetworkReachability> override_;
    bool systemCheck_ = false;
    std::string serverHost_;
};

} // namespace sl
