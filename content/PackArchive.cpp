#include "content/PackArchive.h"

#include <set>

#include <zip.h>

namespace starlume::packs {
namespace {

zip_t* Zip(void* handle) { return static_cast<zip_t*>(handle); }

} // namespace

bool IsContainedEntryName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/') return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
    }
    std::string_view rest = name;
    if (rest.back() == '/') rest.remove_suffix(1); // a folder entry
    if (rest.empty()) return false;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

PackArchive::~PackArchive() {
    if (zip_ != nullptr) zip_discard(Zip(zip_));
}

std::unique_ptr<PackArchive> PackArchive::Open(const std::filesystem::path& file, std::string_view expectedCategory,
                                               std::string& error, const PackLimits& limits) {
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (zip == nullptr) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = std::string("not a readable zip archive: ") + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    std::unique_ptr<PackArchive> archive(new PackArchive(zip));
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "the archive holds too many entries";
        return nullptr;
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            error = "an entry of the archive cannot be read";
            return nullptr;
        }
        const std::string name = stat.name;
        if (!IsContainedEntryName(name)) {
            error = "the entry name \"" + name + "\" reaches outside the pack";
            return nullptr;
        }
        if (stat.size > limits.maxEntryBytes || (total += stat.size) > limits.maxTotalBytes) {
            error = "the archive unpacks to more than its limit";
            return nullptr;
        }
        if (name.back() == '/') continue;
        if (!archive->entries_.emplace(name, Entry{static_cast<std::uint64_t>(i), stat.size}).second) {
            error = "the entry \"" + name + "\" is in the archive twice";
            return nullptr;
        }
    }
    auto found = archive->entries_.find(kManifestName);
    if (found == archive->entries_.end()) {
        error = "the archive has no " + std::string(kManifestName);
        return nullptr;
    }
    if (found->second.size > limits.maxManifestBytes) {
        error = "the manifest is larger than its limit";
        return nullptr;
    }
    auto text = archive->Read(kManifestName);
    if (!text) {
        error = "the manifest does not read back intact";
        return nullptr;
    }
    auto manifest = ParsePackManifest(*text, error);
    if (!manifest) return nullptr;
    if (!expectedCategory.empty() && manifest->category != expectedCategory) {
        error = "the pack's category \"" + manifest->category + "\" is not \"" + std::string(expectedCategory) + "\"";
        return nullptr;
    }
    for (const std::string& entry : manifest->EntriesNamed())
        if (!archive->Has(entry)) {
            error = "the manifest names \"" + entry + "\", which the archive does not hold";
            return nullptr;
        }
    archive->manifest_ = std::move(*manifest);
    return archive;
}

std::optional<std::string> PackArchive::Read(std::string_view entry) const {
    auto found = entries_.find(entry);
    if (found == entries_.end()) return std::nullopt;
    zip_file_t* file = zip_fopen_index(Zip(zip_), found->second.index, 0);
    if (file == nullptr) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(found->second.size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Reading past the stated size must find nothing more, and the checksum is checked at the end.
    char extra = 0;
    const bool whole = got == bytes.size() && zip_fread(file, &extra, 1) == 0;
    const bool closed = zip_fclose(file) == 0;
    if (!whole || !closed) return std::nullopt;
    return bytes;
}

} // namespace starlume::packs
