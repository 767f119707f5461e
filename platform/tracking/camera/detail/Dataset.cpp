#include "platform/tracking/camera/detail/Dataset.h"

#include "platform/tracking/camera/detail/DatasetDat.h"
#include "platform/tracking/camera/detail/DatasetXml.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace starlume::tracking::camera {
namespace {

constexpr std::uintmax_t kMaxDatasetFileBytes = 512ull << 20;

// Written beside the destination and renamed over it, so a reader never sees half a file.
KitResult WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return KitResult::Failure("cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) return KitResult::Failure("cannot replace " + path.string() + ": " + ec.message());
    return KitResult::Success();
}

KitResult ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return KitResult::Failure("cannot open " + path.string());
    if (size > kMaxDatasetFileBytes) return KitResult::Failure(path.string() + " is too large to be a dataset");
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) return KitResult::Failure("cannot read " + path.string());
    return KitResult::Success();
}

} // namespace

KitResult SaveDataset(const std::filesystem::path& folder, const std::string& stem,
                      const std::vector<TargetFeatures>& targets) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return KitResult::Failure("cannot create " + folder.string() + ": " + ec.message());
    std::vector<TargetSize> sizes;
    for (const auto& t : targets) sizes.push_back({t.name, t.widthMm, t.heightMm});
    const std::vector<std::uint8_t> dat = EncodeDatasetDat(targets);
    if (auto r = WriteFileAtomically(folder / (stem + ".dat"), dat.data(), dat.size()); !r) return r;
    const std::string xml = FormatDatasetXml(sizes);
    return WriteFileAtomically(folder / (stem + ".xml"), xml.data(), xml.size());
}

KitResult LoadDataset(const std::filesystem::path& folder, const std::string& stem,
                      std::vector<TargetFeatures>& targets) {
    targets.clear();
    const auto xmlPath = folder / (stem + ".xml");
    const auto datPath = folder / (stem + ".dat");
    std::vector<std::uint8_t> xmlBytes, datBytes;
    if (auto r = ReadWholeFile(xmlPath, xmlBytes); !r) return r;
    if (auto r = ReadWholeFile(datPath, datBytes); !r) return r;

    std::vector<TargetSize> sizes;
    if (auto r = ParseDatasetXml(std::string(xmlBytes.begin(), xmlBytes.end()), sizes); !r)
        return KitResult::Failure(xmlPath.string() + ": " + r.message);
    std::vector<TargetFeatures> features;
    if (auto r = DecodeDatasetDat(datBytes, features); !r)
        return KitResult::Failure(datPath.string() + ": " + r.message);

    std::map<std::string, TargetFeatures*> byName;
    for (auto& f : features) byName[f.name] = &f;
    for (const auto& size : sizes) {
        auto it = byName.find(size.name);
        if (it == byName.end())
            return KitResult::Failure(datPath.string() + " has no features for target \"" + size.name + "\"");
        TargetFeatures target = std::move(*it->second);
        target.widthMm = size.widthMm;
        target.heightMm = size.heightMm;
        targets.push_back(std::move(target));
    }
    return KitResult::Success();
}

} // namespace starlume::tracking::camera
