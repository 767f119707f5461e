#pragma once
// Which handler answers a request: routes match the method and the decoded path exactly, by a
// prefix (the rest is the match) or by a suffix (what comes before it is the match). Each route
// names the lane of worker threads it runs in, so slow account work (password hashing) cannot
// take the threads the database needs.
#include <functional>
#include <string>
#include <vector>

#include "server/http/HttpMessages.h"

namespace starlume::server::http {

enum class Lane { Database, Accounts };

using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

struct Route {
    enum class Match { Exact, Prefix, Suffix };
    std::string method;
    Match match = Match::Exact;
    std::string text;
    Lane lane = Lane::Database;
    Handler handler;
};

class Router {
public:
    void Add(Route route) { routes_.push_back(std::move(route)); }
    void Exact(std::string method, std::string path, Handler handler, Lane lane = Lane::Database) {
        Add({std::move(method), Route::Match::Exact, std::move(path), lane, std::move(handler)});
    }
    void Prefix(std::string method, std::string prefix, Handler handler, Lane lane = Lane::Database) {
        Add({std::move(method), Route::Match::Prefix, std::move(prefix), lane, std::move(handler)});
    }
    void Suffix(std::string method, std::string suffix, Handler handler, Lane lane = Lane::Database) {
        Add({std::move(method), Route::Match::Suffix, std::move(suffix), lane, std::move(handler)});
    }

    // The first route for `method` (HEAD finds the GET routes) and `path`; `match` receives the
    // part of the path the route leaves over. Nothing when no route matches.
    const Route* Find(const std::string& method, const std::string& path, std::string& match) const;

private:
    std::vector<Route> routes_;
};

} // namespace starlume::server::http
