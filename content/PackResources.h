#pragma once
// The world's registered packs, opened, so that meshes, textures and clips resolve from the
// archives in memory by resource name: "pack:<category>/<entry>" (the front end's mesh and
// texture caches ask here for names of that form).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/PackArchive.h"

namespace starlume::packs {

inline constexpr std::string_view kPackResourcePrefix = "pack:";

std::string PackResourceName(std::string_view category, std::string_view entry);

class PackResources {
public:
    // The current world's (made on first use).
    static PackResources& Shared();

    void Add(const std::string& category, std::shared_ptr<const PackArchive> archive);
    std::shared_ptr<const PackArchive> Find(std::string_view category) const;
    // The bytes behind "pack:<category>/<entry>"; none for any other name or a missing entry.
    std::optional<std::string> Read(std::string_view resource) const;

private:
    std::unordered_map<std::string, std::shared_ptr<const PackArchive>> archives_;
};

} // namespace starlume::packs
