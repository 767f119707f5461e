#pragma once
// The hosted services of one server: the authentication service, the database (as the
// signed-in user) and the e-mail lookup, all with one configuration. The signed-in account is
// kept in `dataFolder`.
//
// Each world has its own: the program installs them at start-up (Install), and Shared() gives the
// current world's to every part. Until then, Shared() gives services with no server, whose
// requests fail with NOT_CONFIGURED. They go with their world, after its scenes.
#include <filesystem>
#include <memory>

#include "platform/hosted/AuthService.h"
#include "platform/hosted/Database.h"
#include "platform/hosted/EmailLookup.h"
#include "platform/hosted/HostedConfig.h"

namespace starlume::hosted {

class HostedServices {
public:
    // Services with no server, keeping the account in the engine's data folder.
    HostedServices();
    HostedServices(HostedConfig config, const std::filesystem::path& dataFolder);

    const HostedConfig& config() const { return auth_.config(); }
    AuthService& auth() { return auth_; }
    Database& database() { return database_; }
    EmailLookup& emails() { return emails_; }

    // The current world's services.
    static HostedServices& Shared();
    // Replaces the current world's services; their account is kept in the engine's data folder.
    static void Install(HostedConfig config);
    // Drops the current world's services (the next Shared() makes unconfigured ones).
    static void Uninstall();

    // The file of the signed-in account inside `dataFolder`.
    static std::filesystem::path AccountFile(const std::filesystem::path& dataFolder);

private:
    AuthService auth_; // first: the database uses it until the end
    Database database_;
    EmailLookup emails_;
};

} // namespace starlume::hosted
