#include "protocol/Sha256.h"

#include <fstream>
#include <vector>

#include <sodium.h>

namespace starlume::protocol {
namespace {
static_assert(sizeof(crypto_hash_sha256_state) <= 512, "the hash state fits its room");

crypto_hash_sha256_state* StateIn(std::array<unsigned char, 512>& room) {
    return reinterpret_cast<crypto_hash_sha256_state*>(room.data());
}
} // namespace

Sha256::Sha256() { crypto_hash_sha256_init(StateIn(state_)); }

void Sha256::Add(std::string_view bytes) {
    crypto_hash_sha256_update(StateIn(state_), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Sha256::HexDigest() {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(StateIn(state_), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(sizeof digest * 2);
    for (unsigned char b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.Add(bytes);
    return hash.HexDigest();
}

std::optional<std::string> Sha256OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 hash;
    std::vector<char> piece(1 << 16);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = in.gcount();
        if (got > 0) hash.Add(std::string_view(piece.data(), static_cast<std::size_t>(got)));
    }
    if (in.bad()) return std::nullopt;
    return hash.HexDigest();
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace starlume::protocol
