#pragma once
// The JSON tree in SQLite, one row per scalar leaf keyed by its encoded path. A subtree is one
// contiguous range of keys, so reads and writes at any depth are single range operations.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/JsonTree.h"
#include "server/Sqlite.h"

namespace starlume::server {

// Replace the value at `path` with `value` (already normalized; null removes it).
struct TreeWrite {
    TreePath path;
    Json value;
};

class TreeStore {
public:
    explicit TreeStore(const std::filesystem::path& databaseFile);

    Json Read(const TreePath& path);
    // Applies every write, in order, in one transaction: all of them or none.
    void Apply(const std::vector<TreeWrite>& writes);

private:
    class ReaderPool;
    std::mutex writerMutex_;
    std::unique_ptr<SqliteConnection> writer_;
    std::shared_ptr<ReaderPool> readers_;
};

} // namespace starlume::server
