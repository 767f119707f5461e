#pragma once
// Nearest ORB descriptors among every loaded card's features, by locality-sensitive hashing:
// each table keys descriptors on a fixed random choice of their bits, so descriptors that differ
// in few bits share a bucket in some table. Only bucket mates are compared in full, which keeps
// matching a frame against dozens of cards within a few milliseconds.
#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace starlume::tracking::camera {

class DescriptorIndex {
public:
    struct Nearest {
        int row = -1;             // best row of the indexed descriptors, -1 if none came close
        int distance = 256;       // its Hamming distance
        int secondDistance = 256; // the runner-up's, 256 if there was none
    };

    // `descriptors`: CV_8U, 32 bytes a row. Kept by reference counting, not copied.
    void Build(const cv::Mat& descriptors);
    bool Empty() const { return descriptors_.empty(); }

    // Not thread-safe: uses a scratch buffer of the index (the tracker runs on one thread).
    Nearest Find(const std::uint8_t* query) const;

private:
    static constexpr int kTables = 16;
    static constexpr int kKeyBits = 12;
    std::uint32_t Key(int table, const std::uint8_t* descriptor) const;

    cv::Mat descriptors_;
    std::vector<std::uint16_t> bitPositions_;            // kTables x kKeyBits bit numbers (0..255)
    std::vector<std::vector<std::uint32_t>> offsets_;    // per table: bucket start into rows_
    std::vector<std::vector<std::uint32_t>> rows_;       // per table: rows grouped by bucket
    mutable std::vector<std::uint32_t> seen_;            // per row: last query that compared it
    mutable std::uint32_t query_ = 0;
};

int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b);

} // namespace starlume::tracking::camera
