#include "server/DataFolder.h"

#include "server/Secrets.h"

#include <fcntl.h>
#include <unistd.h>

namespace starlume::server {
namespace {

std::string NewAdminToken() { return RandomToken(32); }

} // namespace

void DataFolder::CreateRoot() const {
    namespace fs = std::filesystem;
    if (!fs::exists(root)) {
        fs::create_directories(root);
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace);
    }
}

void DataFolder::Create() const {
    namespace fs = std::filesystem;
    CreateRoot();
    fs::create_directories(Outbox());
    fs::create_directories(Files());
    // The database holds password hashes: create it owner-only (SQLite's side files follow it).
    int fd = ::open(Database().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

std::string DataFolder::ReadOrCreateAdminToken() const { return ReadOrCreateSecretFile(AdminToken(), &NewAdminToken); }

} // namespace starlume::server
