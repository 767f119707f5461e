#include "server/TreeStore.h"

#include <condition_variable>

namespace starlume::server {

// Reader connections are created on demand and reused; a WAL reader never blocks the writer.
class TreeStore::ReaderPool {
public:
    explicit ReaderPool(std::filesystem::path file) : file_(std::move(file)) {}

    std::unique_ptr<SqliteConnection> Take() {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return std::make_unique<SqliteConnection>(file_);
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    void Give(std::unique_ptr<SqliteConnection> connection) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) idle_.push_back(std::move(connection));
    }

private:
    static constexpr std::size_t kMaxIdle = 16;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

namespace {

constexpr const char* kSubtreeRange = "(path = ?1 OR (path > ?2 AND path < ?3))";

// Binds the three parameters of kSubtreeRange for the subtree at `encoded`.
void BindSubtree(SqliteStatement& statement, const std::string& encoded) {
    // Every key below `encoded` starts with encoded + "/", and '0' is the character after '/'.
    statement.Bind(1, encoded).Bind(2, encoded + "/").Bind(3, encoded + "0");
}

} // namespace

TreeStore::TreeStore(const std::filesystem::path& databaseFile)
    : writer_(std::make_unique<SqliteConnection>(databaseFile)), readers_(std::make_shared<ReaderPool>(databaseFile)) {
    writer_->Exec("CREATE TABLE IF NOT EXISTS tree (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

Json TreeStore::Read(const TreePath& path) {
    auto connection = readers_->Take();
    std::vector<Leaf> leaves;
    {
        auto select =
            connection->Prepare(std::string("SELECT path, value FROM tree WHERE ") + kSubtreeRange + " ORDER BY path");
        BindSubtree(select, EncodeTreePath(path));
        while (select.Step()) leaves.emplace_back(select.Text(0), select.Text(1));
    }
    readers_->Give(std::move(connection));
    return AssembleTree(path, leaves);
}

void TreeStore::Apply(const std::vector<TreeWrite>& writes) {
    std::lock_guard lock(writerMutex_);
    SqliteTransaction transaction(*writer_);
    auto removeSubtree = writer_->Prepare(std::string("DELETE FROM tree WHERE ") + kSubtreeRange);
    auto removeLeaf = writer_->Prepare("DELETE FROM tree WHERE path = ?1");
    auto insert = writer_->Prepare("INSERT INTO tree (path, value) VALUES (?1, ?2)");
    std::vector<Leaf> leaves;
    for (const auto& write : writes) {
        removeSubtree.Reset();
        BindSubtree(removeSubtree, EncodeTreePath(write.path));
        removeSubtree.Run();
        // A scalar on the way down is replaced by the object the write creates.
        if (!write.value.is_null()) {
            TreePath ancestor;
            for (std::size_t depth = 0; depth < write.path.size(); ++depth) {
                removeLeaf.Reset();
                removeLeaf.Bind(1, EncodeTreePath(ancestor)).Run();
                ancestor.push_back(write.path[depth]);
            }
        }
        leaves.clear();
        FlattenTree(write.value, write.path, leaves);
        for (const auto& [encoded, text] : leaves) {
            insert.Reset();
            insert.Bind(1, encoded).Bind(2, text).Run();
        }
    }
    transaction.Commit();
}

} // namespace starlume::server
