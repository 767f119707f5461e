#pragma once
// The faults of a store that callers answer in their own way: no room for a write (507), and a
// store that cannot be reached at the moment (503). Either way nothing of the failed request
// was stored.
#include <stdexcept>

namespace starlume::server {

// The write needed room the disk (or the store's size limit) does not have; nothing was written.
class StorageFull : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store's database server cannot be reached (restarting, network down); worth a retry.
class StorageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace starlume::server
