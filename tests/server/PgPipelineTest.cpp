// Statements sent through PgConnection::ExecPipeline against a throwaway PostgreSQL cluster:
// statements with parameters are prepared on the connection the first time they come, and the
// results still line up with the statements, within one pipeline and in later ones, also after a
// pipeline that failed part-way.
#include <gtest/gtest.h>

#include "server/Pg.h"
#include "server/StorageErrors.h"
#include "tests/support/PostgresCluster.h"

namespace starlume::server::testing {
namespace {

using starlume::testing::PostgresCluster;
using Statement = PgConnection::Statement;

class PgPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cluster.Available()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster.Problem();
        connection = std::make_unique<PgConnection>(cluster.NewDatabase());
        connection->ExecScript("CREATE TABLE item (name TEXT PRIMARY KEY, size INTEGER NOT NULL)");
    }

    std::vector<std::string> Names() {
        auto rows = connection->Exec("SELECT name FROM item ORDER BY name");
        std::vector<std::string> names;
        for (int i = 0; i < rows.Rows(); ++i) names.push_back(rows.Text(i, 0));
        return names;
    }

    PostgresCluster cluster;
    std::unique_ptr<PgConnection> connection;
};

const std::string kInsert = "INSERT INTO item (name, size) VALUES ($1, $2::integer) RETURNING size * 10";
const std::string kSize = "SELECT size FROM item WHERE name = $1";

TEST_F(PgPipeline, ResultsLineUpWithTheirStatementsWhileTheyArePreparedAndOnceTheyAre) {
    for (int round = 0; round < 3; ++round) {
        const std::string a = "a" + std::to_string(round), b = "b" + std::to_string(round);
        auto results = connection->ExecPipeline(
            {{"BEGIN", {}}, {kInsert, {a, "1"}}, {kInsert, {b, "2"}}, {kSize, {a}}, {"COMMIT", {}}});
        ASSERT_EQ(results.size(), 5u) << "round " << round;
        EXPECT_EQ(results[1].Int(0, 0), 10);
        EXPECT_EQ(results[2].Int(0, 0), 20);
        EXPECT_EQ(results[3].Int(0, 0), 1);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a0", "a1", "a2", "b0", "b1", "b2"}));
}

TEST_F(PgPipeline, AFailureAfterAPreparationLeavesTheStatementsUsableOnTheConnection) {
    // The second insert breaks the key: the whole transaction is undone.
    const std::string update = "UPDATE item SET size = $2::integer WHERE name = $1";
    EXPECT_THROW(
        connection->ExecPipeline(
            {{"BEGIN", {}}, {update, {"x", "5"}}, {kInsert, {"x", "1"}}, {kInsert, {"x", "2"}}, {"COMMIT", {}}}),
        PgError);
    if (connection->InTransaction()) connection->ExecScript("ROLLBACK");
    EXPECT_TRUE(Names().empty());

    auto results = connection->ExecPipeline(
        {{"BEGIN", {}}, {kInsert, {"x", "1"}}, {update, {"x", "7"}}, {kSize, {"x"}}, {"COMMIT", {}}});
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[1].Int(0, 0), 10);
    EXPECT_EQ(results[3].Int(0, 0), 7);
    EXPECT_EQ(connection->ExecPipeline({{kSize, {"x"}}}).at(0).Int(0, 0), 7);
}

} // namespace
} // namespace starlume::server::testing
