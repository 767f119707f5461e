#pragma once
// The client's copy of the value at a subscribed path, kept the way the server keeps its tree
// (protocol/TreeValues.h): arrays as objects keyed "0", "1", ..., no null children, no empty
// objects. Stream events are applied to it; Value() gives it back as the server would answer a
// read.
#include <nlohmann/json.hpp>

#include "platform/hosted/DatabasePath.h"

namespace starlume::hosted {

class LocalTree {
public:
    // A "put": `value` replaces whatever is at `at` (null removes it).
    void Put(const DatabaseKeys& at, const nlohmann::json& value);
    // A "patch": each key of `children` (a relative path such as "a/b") is put below `at`.
    void Patch(const DatabaseKeys& at, const nlohmann::json& children);
    // The value with dense integer-keyed objects as arrays again.
    nlohmann::json Value() const;

private:
    nlohmann::json root_;
};

} // namespace starlume::hosted
