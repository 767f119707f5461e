#pragma once
// Turns the URL a caller gave into what the worker fetches: http(s) URLs as they are, file:// URLs
// as local reads, asset:// names as local reads inside the packaged assets folder.
#include <string>
#include <string_view>

namespace sl::web {

struct FetchTarget {
    std::string url;
    bool local = false;
    std::string error; // non-empty when the URL cannot be fetched
};

FetchTarget ResolveFetchTarget(std::string_view url);

} // namespace sl::web
