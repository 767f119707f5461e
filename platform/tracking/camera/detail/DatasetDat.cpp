#include "platform/tracking/camera/detail/DatasetDat.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace starlume::tracking::camera {
namespace {

constexpr std::string_view kMagic = "SLTRKDAT";
constexpr std::uint32_t kDescriptorBytes = 32;
constexpr std::uint32_t kMaxTargets = 10000;
constexpr std::uint32_t kMaxNameBytes = 1024;
constexpr std::uint32_t kMaxPoints = 200000;
constexpr std::uint32_t kMaxReferenceSide = 1 << 15;

std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

class Writer {
public:
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float f) { U32(std::bit_cast<std::uint32_t>(f)); }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool U32(std::uint32_t& v) {
        if (!Has(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool F32(float& f) {
        std::uint32_t v;
        if (!U32(v)) return false;
        f = std::bit_cast<float>(v);
        return true;
    }
    bool Raw(void* out, std::size_t size) {
        if (!Has(size)) return false;
        std::memcpy(out, data_ + pos_, size);
        pos_ += size;
        return true;
    }
    bool Has(std::size_t size) const { return size <= size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

KitResult Damaged(const std::string& why) { return KitResult::Failure("damaged dataset feature file: " + why); }

} // namespace

std::vector<std::uint8_t> EncodeDatasetDat(const std::vector<TargetFeatures>& targets) {
    Writer w;
    w.Raw(kMagic.data(), kMagic.size());
    w.U32(kDatasetDatVersion);
    w.U32(static_cast<std::uint32_t>(targets.size()));
    for (const auto& t : targets) {
        w.U32(static_cast<std::uint32_t>(t.name.size()));
        w.Raw(t.name.data(), t.name.size());
        w.U32(static_cast<std::uint32_t>(t.referenceWidth));
        w.U32(static_cast<std::uint32_t>(t.referenceHeight));
        w.U32(static_cast<std::uint32_t>(t.points.size()));
        w.U32(kDescriptorBytes);
        for (const auto& p : t.points) {
            w.F32(p.x);
            w.F32(p.y);
        }
        for (int r = 0; r < t.descriptors.rows; ++r) w.Raw(t.descriptors.ptr(r), kDescriptorBytes);
        w.U32(static_cast<std::uint32_t>(t.picture.cols));
        w.U32(static_cast<std::uint32_t>(t.picture.rows));
        for (int r = 0; r < t.picture.rows; ++r) w.Raw(t.picture.ptr(r), static_cast<std::size_t>(t.picture.cols));
    }
    w.U64(Fnv1a(w.bytes.data(), w.bytes.size()));
    return std::move(w.bytes);
}

KitResult DecodeDatasetDat(const std::vector<std::uint8_t>& bytes, std::vector<TargetFeatures>& targets) {
    targets.clear();
    if (bytes.size() < kMagic.size() + 16 || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return Damaged("not a tracker feature file");
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(bytes[body + i]) << (8 * i);
    if (stored != Fnv1a(bytes.data(), body)) return Damaged("checksum mismatch (truncated or modified)");

    Reader r(bytes.data() + kMagic.size(), body - kMagic.size());
    std::uint32_t version = 0, count = 0;
    if (!r.U32(version) || !r.U32(count)) return Damaged("short header");
    if (version != kDatasetDatVersion)
        return Damaged("version " + std::to_string(version) + ", expected " + std::to_string(kDatasetDatVersion));
    if (count > kMaxTargets) return Damaged("implausible target count");
    for (std::uint32_t i = 0; i < count; ++i) {
        TargetFeatures t;
        std::uint32_t nameSize = 0, width = 0, height = 0, points = 0, descriptorSize = 0;
        if (!r.U32(nameSize) || nameSize == 0 || nameSize > kMaxNameBytes) return Damaged("bad target name");
        t.name.resize(nameSize);
        if (!r.Raw(t.name.data(), nameSize) || !r.U32(width) || !r.U32(height) || !r.U32(points) ||
            !r.U32(descriptorSize))
            return Damaged("short target record");
        if (width == 0 || height == 0 || width > kMaxReferenceSide || height > kMaxReferenceSide)
            return Damaged("bad reference size for \"" + t.name + "\"");
        if (points > kMaxPoints || descriptorSize != kDescriptorBytes)
            return Damaged("bad feature table for \"" + t.name + "\"");
        if (!r.Has(static_cast<std::size_t>(points) * (8 + descriptorSize)))
            return Damaged("short feature table for \"" + t.name + "\"");
        t.referenceWidth = static_cast<int>(width);
        t.referenceHeight = static_cast<int>(height);
        t.points.resize(points);
        for (auto& p : t.points) {
            r.F32(p.x);
            r.F32(p.y);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > width || p.y > height)
                return Damaged("feature outside the card \"" + t.name + "\"");
        }
        t.descriptors.create(static_cast<int>(points), static_cast<int>(descriptorSize), CV_8U);
        for (int row = 0; row < t.descriptors.rows; ++row) r.Raw(t.descriptors.ptr(row), descriptorSize);
        std::uint32_t pictureWidth = 0, pictureHeight = 0;
        if (!r.U32(pictureWidth) || !r.U32(pictureHeight) || pictureWidth > kMaxReferenceSide ||
            pictureHeight > kMaxReferenceSide || !r.Has(static_cast<std::size_t>(pictureWidth) * pictureHeight))
            return Damaged("bad picture for \"" + t.name + "\"");
        if (pictureWidth > 0 && pictureHeight > 0) {
            t.picture.create(static_cast<int>(pictureHeight), static_cast<int>(pictureWidth), CV_8UC1);
            for (int row = 0; row < t.picture.rows; ++row) r.Raw(t.picture.ptr(row), pictureWidth);
        }
        targets.push_back(std::move(t));
    }
    if (!r.AtEnd()) return Damaged("trailing bytes");
    return KitResult::Success();
}

} // namespace starlume::tracking::camera
