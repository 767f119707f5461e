#pragma once
// Keeps the access rules of every server of a shared store the same: the deployment's rules are
// kept in the store, and each server's rules file mirrors them. A server's file that an operator
// changes (and that parses) becomes the deployment's rules; rules changed elsewhere are written
// into the file, which then reloads as any change of it does. The first server of a deployment
// brings the rules of its own file.
#include <string>

#include "server/Pg.h"
#include "server/RulesFile.h"

namespace starlume::server {

class SharedRules {
public:
    SharedRules(PgPool& pool, RulesFile& rules);

    // Brings the file and the store in line; true when new rules are in force. Faults of the
    // store are logged, and the rules in force stay.
    bool Sync();

private:
    std::string ReadFile() const;
    PgPool& pool_;
    RulesFile& rules_;
    std::string lastFileText_;
    bool failing_ = false;
};

} // namespace starlume::server
