#include "server/StoreCheck.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "server/Sqlite.h"

namespace starlume::server {

void CheckStoreBeforeServing(const DataFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path store = folder.Database();
    std::error_code error;
    const auto size = fs::file_size(store, error);
    if (error || size == 0) {
        if (fs::exists(folder.SigningKey()))
            spdlog::warn("the store {} is empty although this folder has been served before: starting with no "
                         "accounts and an empty tree",
                         store.string());
        else spdlog::info("a new, empty store at {}", store.string());
        return;
    }
    const std::string advice = "; refusing to serve it. Restore it from a backup, or move it away to start an "
                               "empty store.";
    try {
        SqliteConnection connection(store);
        if (auto problem = connection.IntegrityProblem())
            throw std::runtime_error("the store " + store.string() + " is damaged (" + *problem + ")" + advice);
    } catch (const SqliteError& failure) {
        throw std::runtime_error("the store " + store.string() + " cannot be read (" + failure.what() + ")" + advice);
    }
}

} // namespace starlume::server
