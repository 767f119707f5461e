#include "account/Edition.h"

#include "engine/services/Settings.h"

namespace starlume::Korvin {
namespace {
bool& CommandLineServer() {
    static bool given = false;
    return given;
}
} // namespace

void SetServerGivenOnCommandLine(bool given) { CommandLineServer() = given; }
bool ServerGivenOnCommandLine() { return CommandLineServer(); }

Edition EditionFor(bool isSolarSystem, const sl::Settings& settings) {
    const char* suffix = isSolarSystem ? "SolarSystem" : "Other";
    const std::string key = std::string("accountAppCode") + suffix;
    Edition edition;
    edition.appCode = settings.GetString(key, isSolarSystem ? "rinz" : "tova");
    edition.databaseUrl = settings.GetString(std::string("databaseUrl") + suffix);
    edition.emailLookupUrl = settings.GetString(std::string("emailLookupUrl") + suffix);
    return edition;
}

std::string EmailLookupAddress(const std::string& serverUrl, const std::string& appCode) {
    std::string base = serverUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/searchEmails?app=" + appCode;
}

} // namespace starlume::Korvin
