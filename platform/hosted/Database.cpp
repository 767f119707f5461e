#include "platform/hosted/Database.h"

#include "platform/hosted/DatabaseCore.h"

namespace starlume::hosted {

Database::Database(HostedConfig config, AuthService* auth)
    : core_(std::make_shared<DatabaseCore>(std::move(config), auth)) {}

Database::~Database() = default;

DatabaseReference Database::RootReference() const { return DatabaseReference(core_, {}, ""); }

DatabaseReference Database::Reference(std::string_view path) const { return RootReference().Child(path); }

} // namespace starlume::hosted
