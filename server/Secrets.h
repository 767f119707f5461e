#pragma once
// Random tokens, their encodings and the files that keep secrets (owner-only permissions).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace starlume::server {

// Initialises libsodium once; throws when the library cannot start.
void EnsureSodium();

std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

// `bytes` random bytes, base64url-encoded.
std::string RandomToken(std::size_t bytes);

// A one-way digest (hex) under which secrets such as refresh tokens are stored and looked up.
std::string DigestForLookup(std::string_view secret);

bool ConstantTimeEquals(std::string_view a, std::string_view b);

// The answer to `challenge` that only a holder of `credential` can give (HMAC-SHA256, base64url):
// how a running server proves to an admin command that it serves the command's data folder
// before the command sends it the credential itself.
std::string IdentityProof(std::string_view credential, std::string_view challenge);

// Reads the secret in `file`, or creates the file (mode 0600, never replaced) holding
// `makeSecret()`. A file readable by others is tightened to 0600.
std::string ReadOrCreateSecretFile(const std::filesystem::path& file, std::string (*makeSecret)());

// Writes `content` to a temporary file and renames it over `file`.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::filesystem::perms permissions);

} // namespace starlume::server
