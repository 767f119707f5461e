#pragma once
// The files of one data folder.
#include <filesystem>

namespace starlume::server {

struct DataFolder {
    std::filesystem::path root;

    std::filesystem::path Database() const { return root / "starlume.db"; }
    std::filesystem::path SigningKey() const { return root / "signing.key"; }
    std::filesystem::path AdminToken() const { return root / "admin.token"; }
    std::filesystem::path Rules() const { return root / "rules.json"; }
    std::filesystem::path Outbox() const { return root / "outbox"; }
    std::filesystem::path Files() const { return root / "files"; }
    // Names the address of the server serving this folder while it runs.
    std::filesystem::path ServerInfo() const { return root / "server.json"; }

    // Creates the folder (owner-only when new) and its subfolders.
    void Create() const;
    // Creates the folder alone (owner-only when new).
    void CreateRoot() const;
    // The admin credential, created on first use.
    std::string ReadOrCreateAdminToken() const;
};

} // namespace starlume::server
