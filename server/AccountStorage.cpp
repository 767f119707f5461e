#include "server/AccountStorage.h"

#include <cctype>

#include "protocol/EmailLookup.h"

namespace starlume::server {

std::string LookupForm(std::string_view email) {
    std::string dotted = protocol::email_lookup::DottedEmail(email);
    for (auto& c : dotted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return dotted;
}

} // namespace starlume::server
