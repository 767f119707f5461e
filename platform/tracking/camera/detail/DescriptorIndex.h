#pragma once
// Nearest ORB descriptors among every loaded card's features, through one vocabulary of binary
// words for the whole dataset: the descriptors are clustered into a tree (k-majority clustering,
// a few levels of up to kBranching children), and a query opens the nodes nearest to it and
// compares itself only with the descriptors filed under the words it reaches. The work per query grows with the
// tree's depth, i.e. with the logarithm of the number of loaded cards, not with their number.
#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace starlume::tracking::camera {

class DescriptorIndex {
public:
    struct Nearest {
        int row = -1; // best row of the indexed descriptors, -1 if none came close
        int distance = 256; // its Hamming distance
        int secondDistance = 256; // the nearest row of another group (another card), 256 if none
    };

    // `descriptors`: CV_8U, 32 bytes a row. `groups` (one per row, e.g. the card a row belongs
    // to) decides which rows count as the runner-up; empty puts every row in a group of its own.
    void Build(const cv::Mat& descriptors, const std::vector<int>& groups = {});
    bool Empty() const { return rows_.empty(); }

    // Not thread-safe: uses scratch buffers of the index (the tracker runs on one thread).
    Nearest Find(const std::uint8_t* query) const;

private:
    static constexpr int kBranching = 16;
    static constexpr int kDescriptorBits = 256;
    static constexpr std::size_t kLeafSize = 32;
    // A query opens the nodes nearest to it first (best bin first) and stops once it has compared
    // itself with this many descriptors: a single walk down the tree misses too many true matches.
    // Two words' worth finds the cards as well as 100 or 250 did (the ratio test, not the search,
    // decides which matches count), at a lookup a third cheaper.
    static constexpr std::size_t kChecks = 64;

    struct Node {
        std::uint32_t firstChild = 0; // children are nodes firstChild .. firstChild + childCount - 1
        std::uint32_t childCount = 0; // 0 for a word (a leaf)
        std::uint32_t begin = 0; // a word's descriptors: rows begin .. end - 1 of the filed order
        std::uint32_t end = 0;
    };

    void Split(std::uint32_t node, std::vector<std::uint32_t>& order, std::uint32_t begin, std::uint32_t end,
               const cv::Mat& descriptors, cv::RNG& rng, int depth);
    void ScanWord(const Node& word, const std::uint8_t* query, Nearest& nearest) const;
    // Asks the processor to load the descriptors that opening `node` will compare with.
    void Prefetch(const Node& node) const;

    std::vector<Node> nodes_;
    std::vector<std::uint8_t> centres_; // 32 bytes per node, the majority word of its descriptors
    std::vector<std::uint8_t> filed_; // the descriptors in word order, 32 bytes each
    std::vector<std::uint32_t> rows_; // per filed descriptor: its row in the built matrix
    std::vector<int> groups_; // per filed descriptor: its group
    // The nodes a query has yet to open, by distance: Hamming distances are small integers, so
    // one queue per distance replaces a heap, whose pushes and pops were most of a lookup's time.
    // Nodes at the same distance open in the order they were reached (entries chained through
    // openNext_ from a distance's oldest to its newest).
    static constexpr int kDistances = kDescriptorBits + 1;
    mutable std::vector<std::int32_t> openHead_; // per distance: its oldest unopened entry, -1 if none
    mutable std::vector<std::int32_t> openTail_; // per distance: its newest entry
    mutable std::vector<std::uint32_t> openNode_; // per entry: the node
    mutable std::vector<std::int32_t> openNext_; // per entry: the next entry of its distance, -1 if none
    mutable std::vector<std::uint16_t> distances_;
};

} // namespace starlume::tracking::camera
