#include "platform/hosted/HostedConfig.h"

namespace starlume::hosted {
namespace {

std::string_view AfterScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.starts_with(scheme)) return url.substr(scheme.size());
    return {};
}

} // namespace

bool HostedConfig::usable() const { return !AfterScheme(baseUrl).empty(); }

std::string HostedConfig::Url(std::string_view target) const {
    std::string url = baseUrl;
    url += target;
    return url;
}

std::string HostedConfig::Host() const {
    std::string_view rest = AfterScheme(baseUrl);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (rest.starts_with('[')) return std::string(rest.substr(1, rest.find(']') - 1));
    return std::string(rest.substr(0, rest.find(':')));
}

HostedConfig Normalized(HostedConfig config) {
    while (config.baseUrl.ends_with('/')) config.baseUrl.pop_back();
    return config;
}

} // namespace starlume::hosted
