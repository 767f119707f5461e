#pragma once
// SHA-256 digests as lower-case hex, the form the content catalogue's "Sha256" field carries: of
// bytes in memory, of a file read in pieces, or fed piece by piece while a download streams.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace starlume::protocol {

// Through OpenSSL, which uses the processor's SHA instructions where it has them.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Add(std::string_view bytes);
    // The digest of everything added; the hasher is spent afterwards.
    std::string HexDigest();

private:
    void* context_; // EVP_MD_CTX*
};

std::string Sha256Hex(std::string_view bytes);
// The digest of a file's contents, read in pieces; none when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);
// A digest as the catalogue writes it: 64 hex digits, lower case.
bool IsSha256Hex(std::string_view text);

} // namespace starlume::protocol
