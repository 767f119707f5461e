#pragma once
// A replacement of the value at one path, with the rows it becomes worked out before the write
// reaches any store.
#include <cstddef>
#include <vector>

#include "server/JsonTree.h"

namespace starlume::server {

// Replace the value at `path` with `value` (already normalized; null removes it). `leaves` are
// the rows the value becomes.
struct TreeWrite {
    TreePath path;
    Json value;
    std::vector<Leaf> leaves;
    std::size_t rowBytes = 0; // of all the leaves' paths and values
};

// A write of `value` at `path`, its rows worked out.
TreeWrite MakeTreeWrite(TreePath path, Json normalized);

} // namespace starlume::server
