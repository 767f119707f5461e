#pragma once
// Administration of a data folder from the command line: notifications for a user, publishing a
// content archive, listing accounts. Writes to the tree go through the running server of the
// folder when there is one (named by its server.json, authenticated with the admin credential),
// so its subscribers see them live; otherwise straight into the folder's store.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "server/Storage.h"

namespace starlume::server {

struct NotifyCommand {
    std::string user; // a user id, or an e-mail address (contains "@")
    std::string title;
    std::string message;
    std::string date; // empty: now, as "YYYY-MM-DD HH:MM"
};

struct PublishCommand {
    std::string category;
    std::filesystem::path archive;
    long long version = 0;
    std::string baseUrl; // empty: the running server's address
};

// Each returns the process exit code and reports on `out` and `err`. `store` names the shared
// store when the folder's server uses one.
int RunNotify(const std::filesystem::path& dataFolder, const NotifyCommand& command, std::ostream& out,
              std::ostream& err, const StoreOptions& store = {});
int RunPublish(const std::filesystem::path& dataFolder, const PublishCommand& command, std::ostream& out,
               std::ostream& err, const StoreOptions& store = {});
int RunListUsers(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err,
                 const StoreOptions& store = {});

} // namespace starlume::server
