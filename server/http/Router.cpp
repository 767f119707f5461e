/*
 * Picks a route by walking the table in the order routes were added, so an earlier broad route
 * hides a later narrow one. The returned pointer refers into that table, and adding a route can
 * invalidate it.
 */
#include "server/http/Router.h"

namespace starlume::server::http {

const Route* Router::Find(const std::string& method, const std::string& path, std::string& match) const {
    const std::string& wanted = method == "HEAD" ? std::string("GET") : method;
    for (const auto& route : routes_) {
        if (route.method != wanted) continue;
        switch (route.match) {
        case Route::Match::Exact:
            if (path != route.text) continue;
            match.clear();
            return &route;
        case Route::Match::Prefix:
            // The bare prefix does not match: for "/files/", the path "/files/a" leaves "a" but
            // "/files/" is passed over. A suffix route does accept a path equal to its text.
            if (path.size() <= route.text.size() || !path.starts_with(route.text)) continue;
            match = path.substr(route.text.size());
            return &route;
        case Route::Match::Suffix:
            if (path.size() < route.text.size() || !path.ends_with(route.text)) continue;
            match = path.substr(0, path.size() - route.text.size());
            return &route;
        }
    }
    return nullptr;
}

} // namespace starlume::server::http
