#pragma once
// The signed-in account kept in the writable data folder, so that it survives a restart: the
// user's id and e-mail, the refresh token (owner-only file, replaced atomically) and the server
// it belongs to. The ID token is not kept; a fresh one is fetched after a restart.
#include <filesystem>
#include <optional>
#include <string>

namespace starlume::hosted {

struct SavedAccount {
    std::string scope; // the credential scope of the server that issued the refresh token
    std::string uid;
    std::string email;
    std::string refreshToken;
};

class SavedAccountFile {
public:
    explicit SavedAccountFile(std::filesystem::path file) : file_(std::move(file)) {}

    // Nothing when the file is absent, damaged or incomplete.
    std::optional<SavedAccount> Load() const;
    bool Save(const SavedAccount& account) const;
    void Erase() const;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace starlume::hosted
