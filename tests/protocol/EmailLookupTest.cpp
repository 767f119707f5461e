// The e-mail lookup's request: every "." of the address as "dot", and query values that cannot
// add to the query.
#include <gtest/gtest.h>

#include "protocol/EmailLookup.h"

namespace starlume::protocol::email_lookup {
namespace {

TEST(EmailLookup, EveryDotBecomesDotAndNothingElseChanges) {
    EXPECT_EQ(DottedEmail("ann.lee@mail.example.com"), "anndotlee@maildotexampledotcom");
    EXPECT_EQ(DottedEmail("Ann+b_c-d@x"), "Ann+b_c-d@x");
    EXPECT_EQ(DottedEmail(""), "");
}

TEST(EmailLookup, TheTargetCarriesTheDottedAddressEscaped) {
    EXPECT_EQ(Target("tova", "ann.lee+cards@example.com"),
              "/searchEmails?app=tova&email=anndotlee%2Bcards%40exampledotcom");
    EXPECT_EQ(Target("r&x=1", "x@y.com&email=ann@z.com#"),
              "/searchEmails?app=r%26x%3D1&email=x%40ydotcom%26email%3Dann%40zdotcom%23");
}

} // namespace
} // namespace starlume::protocol::email_lookup
