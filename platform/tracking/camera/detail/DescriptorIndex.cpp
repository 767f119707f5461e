#include "platform/tracking/camera/detail/DescriptorIndex.h"

#include <bit>
#include <cstring>

namespace starlume::tracking::camera {

int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b) {
    int distance = 0;
    for (int i = 0; i < 32; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        distance += std::popcount(x ^ y);
    }
    return distance;
}

std::uint32_t DescriptorIndex::Key(int table, const std::uint8_t* descriptor) const {
    std::uint32_t key = 0;
    const std::uint16_t* bits = &bitPositions_[static_cast<std::size_t>(table * kKeyBits)];
    for (int i = 0; i < kKeyBits; ++i) key = (key << 1) | ((descriptor[bits[i] >> 3] >> (bits[i] & 7)) & 1u);
    return key;
}

void DescriptorIndex::Build(const cv::Mat& descriptors) {
    descriptors_ = descriptors;
    cv::RNG rng(0x5EED);
    bitPositions_.resize(kTables * kKeyBits);
    for (auto& b : bitPositions_) b = static_cast<std::uint16_t>(rng.uniform(0, 256));
    offsets_.assign(kTables, std::vector<std::uint32_t>((1u << kKeyBits) + 1, 0));
    rows_.assign(kTables, std::vector<std::uint32_t>(static_cast<std::size_t>(descriptors.rows)));
    for (int t = 0; t < kTables; ++t) {
        auto& offsets = offsets_[static_cast<std::size_t>(t)];
        std::vector<std::uint32_t> keys(static_cast<std::size_t>(descriptors.rows));
        for (int r = 0; r < descriptors.rows; ++r) {
            keys[static_cast<std::size_t>(r)] = Key(t, descriptors.ptr(r));
            ++offsets[keys[static_cast<std::size_t>(r)] + 1];
        }
        for (std::size_t b = 1; b < offsets.size(); ++b) offsets[b] += offsets[b - 1];
        std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
        for (int r = 0; r < descriptors.rows; ++r) rows_[static_cast<std::size_t>(t)][fill[keys[static_cast<std::size_t>(r)]]++] = static_cast<std::uint32_t>(r);
    }
    seen_.assign(static_cast<std::size_t>(descriptors.rows), 0);
    query_ = 0;
}

DescriptorIndex::Nearest DescriptorIndex::Find(const std::uint8_t* query) const {
    Nearest nearest;
    if (descriptors_.empty()) return nearest;
    if (++query_ == 0) { // the stamp wrapped: forget every old stamp
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    for (int t = 0; t < kTables; ++t) {
        const std::uint32_t key = Key(t, query);
        const auto& offsets = offsets_[static_cast<std::size_t>(t)];
        const auto& rows = rows_[static_cast<std::size_t>(t)];
        for (std::uint32_t i = offsets[key]; i < offsets[key + 1]; ++i) {
            const std::uint32_t row = rows[i];
            if (seen_[row] == query_) continue;
            seen_[row] = query_;
            const int d = HammingDistance32(query, descriptors_.ptr(static_cast<int>(row)));
            if (d < nearest.distance) {
                nearest.secondDistance = nearest.distance;
                nearest.distance = d;
                nearest.row = static_cast<int>(row);
            } else if (d < nearest.secondDistance) {
                nearest.secondDistance = d;
            }
        }
    }
    return nearest;
}

} // namespace starlume::tracking::camera
