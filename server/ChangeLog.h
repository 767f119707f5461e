#pragma once
// The form in which a committed transaction's changes are kept in the shared store's change log,
// so that every server of a deployment can tell its own subscribers about them: a JSON array of
// {"kind", "at", "writes": [{"path", "value"}], "patch"}, values in their stored form.
#include <string>
#include <vector>

#include "server/PreparedChange.h"

namespace starlume::server {

std::string EncodeChanges(const std::vector<SharedChange>& changes);
// Throws std::invalid_argument for text that is not such an array.
std::vector<SharedChange> DecodeChanges(const std::string& text);

} // namespace starlume::server
