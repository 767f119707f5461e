#include "server/Storage.h"

#include <fstream>

#include "server/IdTokens.h"
#include "server/PgAccountStore.h"
#include "server/PgSchema.h"
#include "server/PgTreeStore.h"
#include "server/Secrets.h"
#include "server/SqliteAccountStore.h"
#include "server/SqliteTreeStore.h"
#include "server/StoreCheck.h"

namespace starlume::server {
namespace {

constexpr char kSigningKeyName[] = "signing_key";
constexpr char kAdminTokenName[] = "admin_token";

std::string NewAdminToken() { return RandomToken(32); }

class FolderStorage : public Storage {
public:
    FolderStorage(const DataFolder& folder, const StoreOptions& options)
        : folder_(folder), options_(options), accounts_(folder.Database(), options.maxBytes) {}

    // Opened on first use: an admin command that only reads accounts leaves the tree alone.
    TreeStorage& Tree() override {
        if (!tree_)
            tree_ = std::make_unique<SqliteTreeStore>(folder_.Database(), options_.maxBytes, options_.reserveLog);
        return *tree_;
    }
    AccountStorage& Accounts() override { return accounts_; }
    std::string SigningKey() override {
        return ReadOrCreateSecretFile(folder_.SigningKey(), &IdTokenSigner::NewEncodedKey);
    }
    std::string AdminToken() override { return folder_.ReadOrCreateAdminToken(); }

private:
    DataFolder folder_;
    StoreOptions options_;
    SqliteAccountStore accounts_;
    std::unique_ptr<SqliteTreeStore> tree_;
};

class SharedStorage : public Storage {
public:
    SharedStorage(const DataFolder& folder, const PgSettings& settings)
        : folder_(folder), pool_(settings), tree_(pool_), accounts_(pool_) {
        auto lease = pool_.Take();
        MigratePgSchema(*lease);
    }

    TreeStorage& Tree() override { return tree_; }
    AccountStorage& Accounts() override { return accounts_; }
    std::string SigningKey() override { return Secret(kSigningKeyName, &IdTokenSigner::NewEncodedKey); }
    std::string AdminToken() override {
        std::string token = Secret(kAdminTokenName, &NewAdminToken);
        std::string kept;
        std::getline(std::ifstream(folder_.AdminToken()), kept);
        if (kept != token)
            WriteFileAtomically(folder_.AdminToken(), token,
                                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return token;
    }
    PgPool* SharedPool() override { return &pool_; }

private:
    // The deployment's secret of that name; the first server to ask makes it, and the others
    // get the same.
    std::string Secret(const std::string& name, std::string (*make)()) {
        auto lease = pool_.Take();
        lease->Exec("INSERT INTO deployment_secrets (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                    {name, make()});
        return lease->Exec("SELECT value FROM deployment_secrets WHERE name = $1", {name}).Text(0, 0);
    }

    DataFolder folder_;
    PgPool pool_;
    PgTreeStore tree_;
    PgAccountStore accounts_;
};

} // namespace

std::unique_ptr<Storage> Storage::Open(const DataFolder& folder, const StoreOptions& options, bool serving) {
    if (options.shared) return std::make_unique<SharedStorage>(folder, *options.shared);
    if (serving) CheckStoreBeforeServing(folder);
    return std::make_unique<FolderStorage>(folder, options);
}

} // namespace starlume::server
