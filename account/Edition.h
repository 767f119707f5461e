#pragma once
// The two product editions of the application and what each talks to: the code the e-mail lookup
// sends as "app", the hosted database server and the e-mail lookup server. All are settings of
// the settings store, so a build or an installation can point an edition elsewhere:
//
//   accountAppCodeSolarSystem   "rinz"   accountAppCodeOther   "tova"
//   databaseUrlSolarSystem      ""       databaseUrlOther      ""
//   emailLookupUrlSolarSystem   ""       emailLookupUrlOther   ""
//
// An empty server setting means the server the application started with (the embedded one); an
// empty lookup server means the database server. A server given on the command line (--server)
// wins over the database settings.
#include <string>

namespace sl {
class Settings;
}

namespace starlume::Korvin {

struct Edition {
    std::string appCode;
    std::string databaseUrl;
    std::string emailLookupUrl;
};

Edition EditionFor(bool isSolarSystem, const sl::Settings& settings);

// Whether the hosted services' server was given on the command line; the start-up sets it.
void SetServerGivenOnCommandLine(bool given);
bool ServerGivenOnCommandLine();

// The address of the e-mail lookup with its "app" query in place: "<server>/searchEmails?app=<code>".
std::string EmailLookupAddress(const std::string& serverUrl, const std::string& appCode);

} // namespace starlume::Korvin
