#pragma once
// One change of the tree, parsed and checked, turned into writes of whole subtrees: what a
// store commits and what the subscribers are told about.
#include <memory>
#include <vector>

#include "server/TreeWrite.h"

namespace starlume::server {

struct PreparedChange {
    enum class Kind { Put, Patch };
    Kind kind = Kind::Put;
    TreePath at;
    std::vector<TreeWrite> writes; // one for a put; one per child for a patch
    Json patchData; // relative path -> value (null deletes), for the patch event
};

using SharedChange = std::shared_ptr<const PreparedChange>;

} // namespace starlume::server
