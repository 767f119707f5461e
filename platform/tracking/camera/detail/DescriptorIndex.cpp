#include "platform/tracking/camera/detail/DescriptorIndex.h"

#include "platform/tracking/camera/detail/HammingDistance.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace starlume::tracking::camera {
namespace {

constexpr int kMaxDepth = 8;
constexpr int kClusteringRounds = 6;

// The word whose every bit is the majority of that bit over `members`.
void MajorityWord(const cv::Mat& descriptors, const std::uint32_t* members, std::size_t count, std::uint8_t* out) {
    std::array<std::uint32_t, kDescriptorBytes * 8> ones{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* d = descriptors.ptr(static_cast<int>(members[i]));
        for (int bit = 0; bit < kDescriptorBytes * 8; ++bit)
            ones[static_cast<std::size_t>(bit)] += (d[bit >> 3] >> (bit & 7)) & 1u;
    }
    std::memset(out, 0, kDescriptorBytes);
    for (int bit = 0; bit < kDescriptorBytes * 8; ++bit)
        if (2 * ones[static_cast<std::size_t>(bit)] > count)
            out[bit >> 3] = static_cast<std::uint8_t>(out[bit >> 3] | (1u << (bit & 7)));
}

} // namespace

void DescriptorIndex::Build(const cv::Mat& descriptors, const std::vector<int>& groups) {
    nodes_.clear();
    centres_.clear();
    filed_.clear();
    rows_.clear();
    groups_.clear();
    const auto count = static_cast<std::uint32_t>(descriptors.empty() ? 0 : descriptors.rows);
    if (count == 0) return;
    CV_Assert(descriptors.type() == CV_8U && descriptors.cols == kDescriptorBytes && descriptors.isContinuous());
    std::vector<std::uint32_t> order(count);
    for (std::uint32_t i = 0; i < count; ++i) order[i] = i;
    cv::RNG rng(0x5EED);
    nodes_.emplace_back();
    centres_.resize(kDescriptorBytes);
    Split(0, order, 0, count, descriptors, rng, 0);

    filed_.resize(static_cast<std::size_t>(count) * kDescriptorBytes);
    rows_ = order;
    groups_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::memcpy(&filed_[static_cast<std::size_t>(i) * kDescriptorBytes],
                    descriptors.ptr(static_cast<int>(order[i])), kDescriptorBytes);
        groups_[i] = groups.empty() ? static_cast<int>(order[i]) : groups[order[i]];
    }
    std::size_t widest = kBranching;
    for (const Node& n : nodes_) widest = std::max<std::size_t>(widest, n.end - n.begin);
    distances_.assign(widest, 0);
    openHead_.assign(kDistances, -1);
    openTail_.assign(kDistances, -1);
    openNode_.reserve(nodes_.size());
    openNext_.reserve(nodes_.size());
}

// Clusters descriptors order[begin, end) under `node`: a few rounds of assigning each to the
// nearest of kBranching centres and moving each centre to its members' majority word.
void DescriptorIndex::Split(std::uint32_t node, std::vector<std::uint32_t>& order, std::uint32_t begin,
                            std::uint32_t end, const cv::Mat& descriptors, cv::RNG& rng, int depth) {
    nodes_[node].begin = begin;
    nodes_[node].end = end;
    const std::uint32_t count = end - begin;
    if (count <= kLeafSize || depth >= kMaxDepth) return;

    std::vector<std::uint8_t> centres(kBranching * kDescriptorBytes);
    for (int c = 0; c < kBranching; ++c)
        std::memcpy(&centres[static_cast<std::size_t>(c) * kDescriptorBytes],
                    descriptors.ptr(static_cast<int>(
                        order[begin + static_cast<std::uint32_t>(rng.uniform(0, static_cast<int>(count)))])),
                    kDescriptorBytes);
    std::vector<std::uint8_t> assigned(count);
    std::array<std::uint16_t, kBranching> distances{};
    std::vector<std::uint32_t> members;
    for (int round = 0; round < kClusteringRounds; ++round) {
        bool moved = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            HammingDistances32(descriptors.ptr(static_cast<int>(order[begin + i])), centres.data(), kBranching,
                               distances.data());
            const auto nearest =
                static_cast<std::uint8_t>(std::min_element(distances.begin(), distances.end()) - distances.begin());
            moved = moved || nearest != assigned[i] || round == 0;
            assigned[i] = nearest;
        }
        if (!moved) break;
        for (int c = 0; c < kBranching; ++c) {
            members.clear();
            for (std::uint32_t i = 0; i < count; ++i)
                if (assigned[i] == c) members.push_back(order[begin + i]);
            std::uint8_t* centre = &centres[static_cast<std::size_t>(c) * kDescriptorBytes];
            if (members.empty()) { // an empty cluster starts again from a random member
                std::memcpy(centre,
                            descriptors.ptr(static_cast<int>(
                                order[begin + static_cast<std::uint32_t>(rng.uniform(0, static_cast<int>(count)))])),
                            kDescriptorBytes);
            } else {
                MajorityWord(descriptors, members.data(), members.size(), centre);
            }
        }
    }

    // File the descriptors by cluster; clusters that got nothing are dropped.
    std::vector<std::uint32_t> sorted;
    sorted.reserve(count);
    std::array<std::uint32_t, kBranching + 1> starts{};
    for (int c = 0; c < kBranching; ++c) {
        starts[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(sorted.size());
        for (std::uint32_t i = 0; i < count; ++i)
            if (assigned[i] == c) sorted.push_back(order[begin + i]);
    }
    starts[kBranching] = count;
    int used = 0;
    for (int c = 0; c < kBranching; ++c)
        used += starts[static_cast<std::size_t>(c) + 1] > starts[static_cast<std::size_t>(c)];
    if (used < 2) return; // descriptors that do not split (all alike) stay one word
    std::copy(sorted.begin(), sorted.end(), order.begin() + begin);

    const auto first = static_cast<std::uint32_t>(nodes_.size());
    nodes_[node].firstChild = first;
    nodes_[node].childCount = static_cast<std::uint32_t>(used);
    nodes_.resize(nodes_.size() + static_cast<std::size_t>(used));
    centres_.resize(nodes_.size() * kDescriptorBytes);
    std::uint32_t child = first;
    for (int c = 0; c < kBranching; ++c) {
        const std::uint32_t from = begin + starts[static_cast<std::size_t>(c)],
                            to = begin + starts[static_cast<std::size_t>(c) + 1];
        if (from == to) continue;
        std::memcpy(&centres_[static_cast<std::size_t>(child) * kDescriptorBytes],
                    &centres[static_cast<std::size_t>(c) * kDescriptorBytes], kDescriptorBytes);
        nodes_[child].begin = from;
        nodes_[child].end = to;
        ++child;
    }
    for (std::uint32_t c = first; c < child; ++c)
        Split(c, order, nodes_[c].begin, nodes_[c].end, descriptors, rng, depth + 1);
}

void DescriptorIndex::ScanWord(const Node& word, const std::uint8_t* query, Nearest& nearest) const {
    const std::size_t count = word.end - word.begin;
    HammingDistances32(query, &filed_[static_cast<std::size_t>(word.begin) * kDescriptorBytes], count,
                       distances_.data());
    for (std::size_t i = 0; i < count; ++i) {
        const int d = distances_[i];
        if (d >= nearest.secondDistance) continue;
        const std::uint32_t filed = word.begin + static_cast<std::uint32_t>(i);
        if (d < nearest.distance) {
            if (nearest.row >= 0 && groups_[filed] != groups_[static_cast<std::size_t>(nearest.row)])
                nearest.secondDistance = nearest.distance;
            nearest.distance = d;
            nearest.row = static_cast<int>(filed);
        } else if (groups_[filed] != groups_[static_cast<std::size_t>(nearest.row)]) {
            nearest.secondDistance = d;
        }
    }
}

void DescriptorIndex::Prefetch(const Node& node) const {
    constexpr std::size_t kLine = 64;
    const std::uint8_t* from = nullptr;
    std::size_t bytes = 0;
    if (node.childCount == 0) {
        from = &filed_[static_cast<std::size_t>(node.begin) * kDescriptorBytes];
        bytes = static_cast<std::size_t>(node.end - node.begin) * kDescriptorBytes;
        const auto* groups = reinterpret_cast<const std::uint8_t*>(&groups_[node.begin]);
        for (std::size_t at = 0; at < (node.end - node.begin) * sizeof(int); at += kLine)
            __builtin_prefetch(groups + at);
    } else {
        from = &centres_[static_cast<std::size_t>(node.firstChild) * kDescriptorBytes];
        bytes = static_cast<std::size_t>(node.childCount) * kDescriptorBytes;
    }
    for (std::size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(from + at);
}

DescriptorIndex::Nearest DescriptorIndex::Find(const std::uint8_t* query) const {
    Nearest nearest;
    if (nodes_.empty()) return nearest;
    // Best bin first: open the nearest unopened node until enough descriptors were compared.
    openNode_.clear();
    openNext_.clear();
    int lowest = kDistances, highest = -1; // the range of distances that may hold entries
    const auto open = [&](int distance, std::uint32_t node) {
        const auto entry = static_cast<std::int32_t>(openNode_.size());
        const auto d = static_cast<std::size_t>(distance);
        openNext_.push_back(-1);
        if (openHead_[d] < 0) openHead_[d] = entry;
        else openNext_[static_cast<std::size_t>(openTail_[d])] = entry;
        openTail_[d] = entry;
        openNode_.push_back(node);
        lowest = std::min(lowest, distance);
        highest = std::max(highest, distance);
    };
    open(0, 0);
    std::size_t compared = 0;
    const auto nextEntry = [&] {
        while (lowest <= highest && openHead_[static_cast<std::size_t>(lowest)] < 0) ++lowest;
        return lowest <= highest ? openHead_[static_cast<std::size_t>(lowest)] : -1;
    };
    while (compared < kChecks) {
        const std::int32_t next = nextEntry();
        if (next < 0) break;
        const auto entry = static_cast<std::size_t>(next);
        openHead_[static_cast<std::size_t>(lowest)] = openNext_[entry];
        const Node& node = nodes_[openNode_[entry]];
        // Fetch what the node opened after this one will read while this one is compared: with
        // a large dataset the index outgrows the caches and each node's words are a miss.
        if (const std::int32_t after = nextEntry(); after >= 0)
            Prefetch(nodes_[openNode_[static_cast<std::size_t>(after)]]);
        if (node.childCount == 0) {
            ScanWord(node, query, nearest);
            compared += node.end - node.begin;
            continue;
        }
        HammingDistances32(query, &centres_[static_cast<std::size_t>(node.firstChild) * kDescriptorBytes],
                           node.childCount, distances_.data());
        for (std::uint32_t c = 0; c < node.childCount; ++c) open(distances_[c], node.firstChild + c);
    }
    for (int d = std::max(lowest, 0); d <= highest; ++d) openHead_[static_cast<std::size_t>(d)] = -1;
    if (nearest.row >= 0) nearest.row = static_cast<int>(rows_[static_cast<std::size_t>(nearest.row)]);
    return nearest;
}

} // namespace starlume::tracking::camera
