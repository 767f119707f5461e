#include "server/TreeWrite.h"

namespace starlume::server {

TreeWrite MakeTreeWrite(TreePath path, Json normalized) {
    TreeWrite write{std::move(path), std::move(normalized), {}};
    FlattenTree(write.value, write.path, write.leaves);
    for (const auto& [encoded, text] : write.leaves) write.rowBytes += encoded.size() + text.size();
    return write;
}

} // namespace starlume::server
