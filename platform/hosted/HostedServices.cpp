#include "platform/hosted/HostedServices.h"

#include "engine/services/Folders.h"

namespace starlume::hosted {
namespace {

std::unique_ptr<HostedServices>& Slot() {
    static std::unique_ptr<HostedServices> services;
    return services;
}

}  // namespace

HostedServices::HostedServices(HostedConfig config, const std::filesystem::path& dataFolder)
    : auth_(config, AccountFile(dataFolder)), database_(config, &auth_), emails_(config) {}

std::filesystem::path HostedServices::AccountFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "account" / "signed-in.json";
}

HostedServices& HostedServices::Shared() {
    auto& services = Slot();
    if (!services) services = std::make_unique<HostedServices>(HostedConfig{}, sl::Folders::DataFolder());
    return *services;
}

void HostedServices::Install(HostedConfig config) {
    Slot().reset();  // the old services stop before the new ones read the saved account
    Slot() = std::make_unique<HostedServices>(std::move(config), sl::Folders::DataFolder());
}

void HostedServices::Uninstall() { Slot().reset(); }

}  // namespace starlume::hosted
