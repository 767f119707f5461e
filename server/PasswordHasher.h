#pragma once
// Argon2id password hashes (libsodium). Hashing is memory-hard on purpose, so only a few run at
// once; the rest wait their turn rather than exhausting memory under a burst of sign-ins.
#include <cstddef>
#include <semaphore>
#include <string>
#include <string_view>

namespace starlume::server {

struct PasswordHashCost {
    unsigned long long opsLimit;
    std::size_t memLimit;
    // The interactive cost libsodium recommends for logins.
    static PasswordHashCost Interactive();
    // The lowest cost libsodium allows; for tests only.
    static PasswordHashCost Minimum();
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashCost cost) : cost_(cost) {}

    std::string Hash(std::string_view password);
    bool Verify(const std::string& hash, std::string_view password);

private:
    PasswordHashCost cost_;
    std::counting_semaphore<64> slots_{4};
};

} // namespace starlume::server
