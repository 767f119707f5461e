#include "server/PgTreeStore.h"

#include "protocol/Paths.h"
#include "server/ChangeLog.h"
#include "server/PgSchema.h"

namespace starlume::server {
namespace {

// Log entries older than this many transactions are dropped; a server that falls further
// behind than that resets its subscribers instead of catching up.
constexpr std::uint64_t kKeptLogEntries = 100000;
constexpr std::uint64_t kLogPruneEvery = 1000;
// A notification's payload must stay below 8000 bytes.
constexpr std::size_t kMaxAnnouncedPath = 1000;

// The parameters of "path = ANY($1) OR (path > $2 AND path < $3)" for the subtree at `encoded`.
std::vector<std::string> SubtreeParameters(const std::string& encoded, std::vector<std::string> alsoExactly = {}) {
    // Every key below `encoded` starts with encoded + "/", and '0' is the character after '/'.
    alsoExactly.push_back(encoded);
    return {PgTextArray(alsoExactly), encoded + "/", encoded + "0"};
}

// The announcement of a transaction: its number and, cut short on a character boundary, the
// first path it changed.
std::string Announcement(std::uint64_t sequence, const std::vector<SharedChange>& changes) {
    std::string announced = std::to_string(sequence);
    if (changes.empty()) return announced;
    std::string path = "/" + protocol::JoinPath(changes.front()->at);
    if (path.size() > kMaxAnnouncedPath) {
        std::size_t cut = kMaxAnnouncedPath;
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
        path.resize(cut);
    }
    return announced + " " + path;
}

class PgSnapshot : public TreeStorage::Snapshot {
public:
    explicit PgSnapshot(PgPool::Lease lease) : lease_(std::move(lease)) {
        auto result =
            lease_->ExecScript("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SELECT last FROM change_sequence");
        sequence_ = static_cast<std::uint64_t>(result.Int(0, 0));
    }
    ~PgSnapshot() override {
        try {
            lease_->ExecScript("COMMIT");
        } catch (const std::exception&) {
            lease_.Discard();
        }
    }
    Json Read(const TreePath& path) override { return PgTreeStore::ReadWith(*lease_, path); }
    std::uint64_t Sequence() const override { return sequence_; }

private:
    PgPool::Lease lease_;
    std::uint64_t sequence_ = 0;
};

// The whole transaction goes to the database in one round trip when it commits, so the turn on
// the counter lasts no longer than the database takes to apply it.
class PgTransaction : public TreeStorage::Transaction {
public:
    explicit PgTransaction(PgPool::Lease lease) : lease_(std::move(lease)) {
        // The row lock on the counter lasts until the end of the transaction: writers of every
        // server take turns, and numbers follow the order of their commits. The commit itself
        // does not wait for the disk (so the turn ends at once); AwaitDurable() waits after it.
        statements_.push_back({"BEGIN", {}});
        statements_.push_back({"SET LOCAL synchronous_commit = off", {}});
        statements_.push_back({"UPDATE change_sequence SET last = last + 1 RETURNING last", {}});
    }
    ~PgTransaction() override {
        if (!open_) return;
        try {
            if (lease_->InTransaction()) lease_->ExecScript("ROLLBACK");
        } catch (const std::exception&) {
            lease_.Discard();
        }
    }

    void Apply(const SharedChange& change) override {
        for (const auto& write : change->writes) {
            const std::string encoded = EncodeTreePath(write.path);
            // A scalar on the way down is replaced by the object the write creates.
            std::vector<std::string> ancestors;
            if (!write.value.is_null()) {
                TreePath ancestor;
                for (std::size_t depth = 0; depth < write.path.size(); ++depth) {
                    ancestors.push_back(EncodeTreePath(ancestor));
                    ancestor.push_back(write.path[depth]);
                }
            }
            statements_.push_back({"DELETE FROM tree WHERE path = ANY($1::text[]) OR (path > $2 AND path < $3)",
                                   SubtreeParameters(encoded, std::move(ancestors))});
            if (write.leaves.empty()) continue;
            std::vector<std::string> paths, values;
            for (const auto& [path, text] : write.leaves) {
                paths.push_back(path);
                values.push_back(text);
            }
            statements_.push_back({"INSERT INTO tree (path, value) SELECT * FROM unnest($1::text[], $2::text[])",
                                   {PgTextArray(paths), PgTextArray(values)}});
        }
        changes_.push_back(change);
    }

    std::uint64_t Commit() override {
        statements_.push_back(
            {"INSERT INTO change_log (seq, body) SELECT last, $1 FROM change_sequence", {EncodeChanges(changes_)}});
        statements_.push_back({"DELETE FROM change_log WHERE seq <= (SELECT last FROM change_sequence) - $1 AND "
                               "(SELECT last FROM change_sequence) % $2 = 0",
                               {std::to_string(kKeptLogEntries), std::to_string(kLogPruneEvery)}});
        statements_.push_back({"COMMIT", {}});
        auto results = lease_->ExecPipeline(statements_);
        open_ = false;
        sequence_ = static_cast<std::uint64_t>(results.at(2).Int(0, 0));
        return sequence_;
    }

    void AwaitDurable() override {
        // A transaction of its own that writes a commit record and waits, as every commit does by
        // default, until the log is on disk up to it: then this transaction, committed before it,
        // is durable too. Commits of many connections share those syncs.
        lease_->Exec("SELECT txid_current()");
        // Announced only now, so no server tells its subscribers of a change the disk may yet
        // lose. A transaction that notifies holds a database-wide lock while it commits, so this
        // one does not wait for the disk: its sync is not one every writer waits behind.
        lease_->ExecPipeline(
            {{"BEGIN", {}},
             {"SET LOCAL synchronous_commit = off", {}},
             {std::string("SELECT pg_notify('") + kChangeChannel + "', $1)", {Announcement(sequence_, changes_)}},
             {"COMMIT", {}}});
    }

private:
    PgPool::Lease lease_;
    std::vector<PgConnection::Statement> statements_;
    std::vector<SharedChange> changes_;
    std::uint64_t sequence_ = 0;
    bool open_ = true;
};

} // namespace

Json PgTreeStore::ReadWith(PgConnection& connection, const TreePath& path) {
    auto rows =
        connection.Exec("SELECT path, value FROM tree WHERE path = ANY($1::text[]) OR (path > $2 AND path < $3) "
                        "ORDER BY path",
                        SubtreeParameters(EncodeTreePath(path)));
    std::vector<Leaf> leaves;
    leaves.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int i = 0; i < rows.Rows(); ++i) leaves.emplace_back(rows.Text(i, 0), rows.Text(i, 1));
    return AssembleStoredTree(path, leaves);
}

Json PgTreeStore::Read(const TreePath& path) {
    auto lease = pool_.Take();
    return ReadWith(*lease, path);
}

std::unique_ptr<TreeStorage::Snapshot> PgTreeStore::TakeSnapshot() {
    return std::make_unique<PgSnapshot>(pool_.Take());
}

std::unique_ptr<TreeStorage::Transaction> PgTreeStore::Begin() { return std::make_unique<PgTransaction>(pool_.Take()); }

std::uint64_t PgTreeStore::LastSequence() {
    auto lease = pool_.Take();
    return static_cast<std::uint64_t>(lease->Exec("SELECT last FROM change_sequence").Int(0, 0));
}

} // namespace starlume::server
