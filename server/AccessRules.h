#pragma once
// Who may read and write which part of the tree. A rule names a location pattern ("users/$uid")
// and grants read and write access to its whole subtree; "$name" matches any one key. Access
// levels: "anyone", "signed-in", "owner" (the signed-in user whose id the pattern's "$uid" matched)
// and "admin". Locations no rule covers belong to the admin, who may do anything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/JsonTree.h"
#include "server/TreePath.h"

namespace starlume::server {

struct Caller {
    bool admin = false;
    std::optional<std::string> uid; // set when signed in as a user
};

class AccessRules {
public:
    enum class Access { Anyone, SignedIn, Owner, Admin };
    struct Rule {
        std::vector<std::string> pattern;
        Access read = Access::Admin;
        Access write = Access::Admin;
    };

    // The rules a new data folder starts with.
    static AccessRules Defaults();
    static std::string DefaultsText();
    // Throws std::invalid_argument with a readable message for a malformed rules document.
    static AccessRules Parse(std::string_view text);

    bool CanRead(const Caller& caller, const TreePath& path) const;
    bool CanWrite(const Caller& caller, const TreePath& path) const;

private:
    bool Allows(const Caller& caller, const TreePath& path, Access Rule::*which) const;
    std::vector<Rule> rules_;
};

} // namespace starlume::server
