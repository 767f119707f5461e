#include "platform/hosted/HostedServices.h"

#include "engine/services/Folders.h"
#include "engine/services/ServiceContext.h"

namespace starlume::hosted {

HostedServices::HostedServices() : HostedServices(HostedConfig{}, sl::Folders::DataFolder()) {}

HostedServices::HostedServices(HostedConfig config, const std::filesystem::path& dataFolder)
    : auth_(config, AccountFile(dataFolder)), database_(config, &auth_), emails_(config) {}

std::filesystem::path HostedServices::AccountFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "account" / "signed-in.json";
}

HostedServices& HostedServices::Shared() { return sl::SharedService<HostedServices>(); }

void HostedServices::Install(HostedConfig config) {
    sl::ServiceContext& services = *sl::ServiceContext::Current();
    services.Erase<HostedServices>(); // the old services stop before the new ones read the saved account
    services.Emplace<HostedServices>(std::move(config), sl::Folders::DataFolder());
}

void HostedServices::Uninstall() {
    if (sl::ServiceContext* services = sl::ServiceContext::Current()) services->Erase<HostedServices>();
}

} // namespace starlume::hosted
