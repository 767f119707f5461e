#include <gtest/gtest.h>

#include "catalogue/BodyKind.h"

namespace starlume {
namespace {

// The card list's words parse to their kinds and back; nothing else is a kind.
TEST(BodyKind, WordsOfTheCardListAndNothingElse) {
    const std::pair<const char*, BodyKind> words[] = {
        {"planet", BodyKind::Planet}, {"sun", BodyKind::Sun},     {"moon", BodyKind::Moon},
        {"probe", BodyKind::Probe},   {"star", BodyKind::Star},   {"exoplanet", BodyKind::Exoplanet},
        {"galaxy", BodyKind::Galaxy}, {"comet", BodyKind::Comet}, {"asteroid", BodyKind::Asteroid},
    };
    ASSERT_EQ(std::size(words), static_cast<std::size_t>(kBodyKindCount));
    for (const auto& [word, kind] : words) {
        EXPECT_EQ(ParseBodyKind(word), kind) << word;
        EXPECT_EQ(BodyKindName(kind), word);
    }
    for (const char* other : {"Moon", "moons", "planetoid", "", " star"}) EXPECT_FALSE(ParseBodyKind(other)) << other;
}

} // namespace
} // namespace starlume
