// Keys of added children: valid database keys, unique, and in the order they were made, also
// within one millisecond and after the clock steps back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "protocol/Keys.h"
#include "protocol/PushKeys.h"

namespace starlume::protocol {
namespace {

TEST(PushKeys, AreTwentyCharactersUniqueAndSortByTime) {
    PushKeyGenerator keys;
    std::vector<std::string> made;
    for (int i = 0; i < 500; ++i) made.push_back(keys.NextAt(1700000000000 + i / 100)); // 100 per millisecond
    made.push_back(keys.NextAt(1600000000000)); // clock stepped back
    made.push_back(keys.Next());
    std::set<std::string> unique(made.begin(), made.end());
    EXPECT_EQ(unique.size(), made.size());
    EXPECT_TRUE(std::is_sorted(made.begin(), made.end()));
    for (const auto& key : made) {
        EXPECT_EQ(key.size(), 20u);
        EXPECT_FALSE(KeyProblem(key).has_value()) << key;
    }
}

TEST(PushKeys, ARandomPartAtItsLastValueCarriesIntoTheTime) {
    PushKeyGenerator keys([] { return std::uint32_t{63}; }); // every random digit at its highest
    const std::string first = keys.NextAt(1000);
    const std::string second = keys.NextAt(1000);
    EXPECT_EQ(first.substr(8), std::string(12, 'z'));
    EXPECT_LT(first, second);
    EXPECT_EQ(second.substr(8), std::string(12, '-'));
}

} // namespace
} // namespace starlume::protocol
