#pragma once
// A throwaway PostgreSQL cluster for tests and benches: Debian's initdb and pg_ctl in a scratch
// folder, listening on a free loopback port, with password authentication for one user. When
// the tests run as root, the cluster runs as the "postgres" user (PostgreSQL refuses root).
// Available() is false, with the reason in Problem(), only when the binaries are missing or the
// cluster cannot start.
#include <filesystem>
#include <string>

#include "server/Pg.h"

namespace starlume::testing {

class PostgresCluster {
public:
    // `durable`: whether the cluster syncs its commits to disk (benches compare it with a store
    // that does); tests leave it off to start faster.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Available() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // A new, empty database on the cluster; the settings a server connects to it with.
    server::PgSettings NewDatabase();
    // The password of the cluster's user (its connection settings carry it apart).
    const std::string& Password() const { return password_; }

    // Stops the cluster at once (as a crash would) and starts it again on the same port.
    void Stop();
    void Start();

private:
    // Runs a program of the cluster's binaries as the cluster's owner; its exit status.
    int RunAsOwner(const std::string& program, const std::vector<std::string>& arguments) const;
    std::string Connection(const std::string& database) const;

    std::filesystem::path binaries_;
    std::filesystem::path folder_;
    std::string password_;
    int port_ = 0;
    int databases_ = 0;
    bool durable_ = false;
    std::string problem_;
};

} // namespace starlume::testing
