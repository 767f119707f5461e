#include "protocol/EmailLookup.h"

#include "protocol/UrlCodec.h"

namespace starlume::protocol::email_lookup {

std::string DottedEmail(std::string_view email) {
    std::string dotted;
    dotted.reserve(email.size() + 8);
    for (char c : email) {
        if (c == '.') dotted += "dot";
        else dotted += c;
    }
    return dotted;
}

std::string Target(std::string_view app, std::string_view email) {
    return std::string(kPath) + "?" + kAppKey + "=" + PercentEncode(app) + "&" + kEmailKey + "=" +
           PercentEncode(DottedEmail(email));
}

} // namespace starlume::protocol::email_lookup
