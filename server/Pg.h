#pragma once
// A thin RAII layer over libpq: connections made from a connection string (with the password
// kept apart from it, never logged), statements that only ever take values as bound parameters,
// and a pool of connections reused by the request threads. A database server that cannot be
// reached is an error of its own kind (StorageUnavailable), as is one without room (StorageFull).
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/StorageErrors.h"

struct pg_conn;
struct pg_result;

namespace starlume::server {

// Where the shared store is: a libpq connection string or URI ("postgresql://user@host/db"), and
// the password apart from it (empty: libpq's own sources, such as ~/.pgpass, are used).
struct PgSettings {
    std::string connection;
    std::string password;
};

class PgError : public std::runtime_error {
public:
    PgError(const std::string& message, std::string state) : std::runtime_error(message), state_(std::move(state)) {}
    // The five-character SQLSTATE, empty when the server sent none.
    const std::string& State() const { return state_; }

private:
    std::string state_;
};

class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    ~PgResult();
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int Rows() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    // Rows a statement changed.
    std::int64_t Affected() const;
    // Hands the result over to the caller, who clears it.
    pg_result* Release() {
        pg_result* result = result_;
        result_ = nullptr;
        return result;
    }

private:
    pg_result* result_;
};

class PgConnection {
public:
    // Throws StorageUnavailable when no connection can be made.
    explicit PgConnection(const PgSettings& settings);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with its parameters bound (never spliced into the text).
    PgResult Exec(const std::string& sql, const std::vector<std::string>& parameters = {});
    // Runs fixed statements (no parameters), several separated by ";"; the last one's result.
    PgResult ExecScript(const std::string& sql);

    struct Statement {
        std::string sql;
        std::vector<std::string> parameters;
    };
    // Sends every statement at once and then reads their results, in one round trip: the first
    // failure throws (the statements after it are skipped). A statement with parameters is
    // prepared on this connection the first time it comes (in the same round trip) and runs
    // prepared from then on, so the database no longer parses and plans it each time (a
    // transaction that holds the change counter's lock holds it that much less).
    std::vector<PgResult> ExecPipeline(const std::vector<Statement>& statements);

    bool Broken() const;
    // Whether a transaction is open (or failed and not yet rolled back).
    bool InTransaction() const;
    pg_conn* Handle() const { return conn_; }

private:
    PgResult Checked(pg_result* result);
    // Queues `statement` in the pipeline, after its preparation when it needs one (each sent
    // step is noted in `steps`); false when it cannot be sent.
    bool SendInPipeline(const Statement& statement, std::vector<const std::string*>& steps);

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_; // statement text -> its name here
    std::unordered_map<std::string, std::string> preparing_; // sent in the running pipeline
    std::uint64_t preparedNames_ = 0;
};

// Whether a connection string carries a password of its own (which then shows in the process
// list); false for one that does not parse either.
bool ConnectionStringHasPassword(const std::string& connection);

// A text[] parameter in the array literal form, every element quoted.
std::string PgTextArray(const std::vector<std::string>& elements);

class PgPool {
public:
    // At most this many connections at once, so that several servers stay within the database's
    // connection limit; a request that finds them all in use waits for one.
    static constexpr std::size_t kMaxConnections = 24;

    explicit PgPool(PgSettings settings) : settings_(std::move(settings)) {}

    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        PgConnection& operator*() const { return *connection_; }
        PgConnection* operator->() const { return connection_.get(); }
        // Drops the connection instead of reusing it (its state is unknown).
        void Discard();

    private:
        PgPool* pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    // Throws StorageUnavailable when no connection can be made.
    Lease Take();
    // Forgets idle connections, such as after the database server restarted.
    void DropIdle();
    const PgSettings& Settings() const { return settings_; }

private:
    void Give(std::unique_ptr<PgConnection> connection);
    // A connection closed rather than given back.
    void Closed();

    static constexpr std::size_t kMaxIdle = 16;
    PgSettings settings_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    std::size_t open_ = 0; // idle and leased
};

} // namespace starlume::server
