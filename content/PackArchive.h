#pragma once
// An opened content pack: a zip archive checked whole before anything of it is used (the
// archive's own consistency, entry names that stay inside it, no name twice, caps on the number
// of entries and on their unpacked size, a manifest whose category is the one expected and that
// names only entries the archive has). Entries are read into memory by name on demand; nothing
// is ever extracted to the file system.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/PackManifest.h"

namespace starlume::packs {

struct PackLimits {
    std::uint64_t maxEntries = 4096;
    std::uint64_t maxEntryBytes = 256ull << 20;
    std::uint64_t maxTotalBytes = 1ull << 30;
    std::uint64_t maxManifestBytes = 1ull << 20;
};

// A name that stays inside the archive: relative, "/" separated, no "." or ".." segments, no
// backslashes, drive letters or control characters.
bool IsContainedEntryName(std::string_view name);

class PackArchive {
public:
    ~PackArchive();
    PackArchive(const PackArchive&) = delete;
    PackArchive& operator=(const PackArchive&) = delete;

    // Opens and checks `file`; none with `error` saying why it was refused. An empty
    // `expectedCategory` takes whatever category the manifest names.
    static std::unique_ptr<PackArchive> Open(const std::filesystem::path& file, std::string_view expectedCategory,
                                             std::string& error, const PackLimits& limits = {});

    const PackManifest& manifest() const { return manifest_; }
    bool Has(std::string_view entry) const { return entries_.contains(std::string(entry)); }
    // The bytes of `entry`; none when it is not there or does not read back whole and intact.
    std::optional<std::string> Read(std::string_view entry) const;

private:
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
    };
    explicit PackArchive(void* zip) : zip_(zip) {}

    void* zip_; // zip_t*
    std::map<std::string, Entry, std::less<>> entries_;
    PackManifest manifest_;
};

} // namespace starlume::packs
