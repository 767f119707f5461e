// The e-mail lookup against a real server: the two answers, the address sent with every "." as
// "dot", and addresses that cannot change the query.
#include "HostedFixture.h"

namespace starlume::hosted::testing {
namespace {

class Lookup : public HostedTest {};

TEST_F(Lookup, AnswersWhetherAnAddressIsRegistered) {
    SignUp(*client, "ann.lee+cards@example.com");
    struct Case {
        const char* email;
        const char* answer;
    };
    const Case cases[] = {
        {"ann.lee+cards@example.com", "Email already registered"},
        {"ann.lee@example.com", "Create new account"},
        {"bob@example.com", "Create new account"},
        // Query text inside an address stays part of the address.
        {"x@y.com&email=ann.lee+cards@example.com", "Create new account"},
        {"ann.lee+cards@example.com#", "Create new account"},
    };
    for (const auto& c : cases) {
        auto task = client->emails().SearchEmails("tova", c.email);
        ASSERT_TRUE(Await(world, task)) << c.email;
        ASSERT_TRUE(task->isCompleted()) << c.email << ": " << task->error().code;
        EXPECT_EQ(task->result(), c.answer) << c.email;
    }
}

} // namespace
} // namespace starlume::hosted::testing
