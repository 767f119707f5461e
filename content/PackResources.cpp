#include "content/PackResources.h"

#include "engine/services/ServiceContext.h"

namespace starlume::packs {

std::string PackResourceName(std::string_view category, std::string_view entry) {
    return std::string(kPackResourcePrefix) + std::string(category) + "/" + std::string(entry);
}

PackResources& PackResources::Shared() { return sl::SharedService<PackResources>(); }

void PackResources::Add(const std::string& category, std::shared_ptr<const PackArchive> archive) {
    archives_[category] = std::move(archive);
}

std::shared_ptr<const PackArchive> PackResources::Find(std::string_view category) const {
    auto found = archives_.find(std::string(category));
    return found == archives_.end() ? nullptr : found->second;
}

std::optional<std::string> PackResources::Read(std::string_view resource) const {
    if (!resource.starts_with(kPackResourcePrefix)) return std::nullopt;
    resource.remove_prefix(kPackResourcePrefix.size());
    const auto slash = resource.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    auto archive = Find(resource.substr(0, slash));
    return archive ? archive->Read(resource.substr(slash + 1)) : std::nullopt;
}

} // namespace starlume::packs
