#include "server/AccessRules.h"

#include <stdexcept>

#include "protocol/Keys.h"

namespace starlume::server {
namespace {

AccessRules::Access ParseAccess(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "anyone") return AccessRules::Access::Anyone;
        if (text == "signed-in") return AccessRules::Access::SignedIn;
        if (text == "owner") return AccessRules::Access::Owner;
        if (text == "admin") return AccessRules::Access::Admin;
    }
    throw std::invalid_argument(where + ": expected \"anyone\", \"signed-in\", \"owner\" or \"admin\"");
}

// Whether `pattern` matches the first keys of `path`; `owner` receives what "$uid" matched.
bool MatchesPrefix(const std::vector<std::string>& pattern, const TreePath& path, std::optional<std::string>& owner) {
    if (pattern.size() > path.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == "$uid") owner = path[i];
        else if (pattern[i].front() != '$' && pattern[i] != path[i]) return false;
    }
    return true;
}

} // namespace

std::string AccessRules::DefaultsText() {
    return R"({
  "rules": {
    "users/$uid": {"read": "owner", "write": "owner"},
    "notifications/$uid": {"read": "owner", "write": "owner"},
    "records/$uid": {"read": "owner", "write": "owner"},
    "Starlume/AssetBundles": {"read": "anyone", "write": "admin"}
  }
}
)";
}

AccessRules AccessRules::Defaults() { return Parse(DefaultsText()); }

AccessRules AccessRules::Parse(std::string_view text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) throw std::invalid_argument("rules are not valid JSON");
    if (!document.is_object() || !document.contains("rules") || !document["rules"].is_object())
        throw std::invalid_argument("rules need an object \"rules\" of location patterns");
    AccessRules rules;
    for (const auto& [location, grants] : document["rules"].items()) {
        if (!grants.is_object()) throw std::invalid_argument(location + ": expected {\"read\": ..., \"write\": ...}");
        Rule rule;
        std::size_t start = 0;
        while (start < location.size()) {
            std::size_t end = location.find('/', start);
            if (end == std::string::npos) end = location.size();
            std::string key = location.substr(start, end - start);
            if (key.empty() || (key[0] != '$' && protocol::KeyProblem(key)))
                throw std::invalid_argument(location + ": not a valid location pattern");
            rule.pattern.push_back(std::move(key));
            start = end + 1;
        }
        if (rule.pattern.empty()) throw std::invalid_argument("the root cannot carry a rule");
        for (const auto& [name, value] : grants.items()) {
            if (name == "read") rule.read = ParseAccess(value, location + "/read");
            else if (name == "write") rule.write = ParseAccess(value, location + "/write");
            else throw std::invalid_argument(location + ": unknown entry \"" + name + "\"");
        }
        bool hasUid = false;
        for (const auto& key : rule.pattern) hasUid = hasUid || key == "$uid";
        if (!hasUid && (rule.read == Access::Owner || rule.write == Access::Owner))
            throw std::invalid_argument(location + ": \"owner\" needs a $uid in the pattern");
        rules.rules_.push_back(std::move(rule));
    }
    return rules;
}

bool AccessRules::CanRead(const Caller& caller, const TreePath& path) const {
    return Allows(caller, path, &Rule::read);
}

bool AccessRules::CanWrite(const Caller& caller, const TreePath& path) const {
    return Allows(caller, path, &Rule::write);
}

bool AccessRules::Allows(const Caller& caller, const TreePath& path, Access Rule::*which) const {
    if (caller.admin) return true;
    for (const auto& rule : rules_) {
        std::optional<std::string> owner;
        if (!MatchesPrefix(rule.pattern, path, owner)) continue;
        switch (rule.*which) {
        case Access::Anyone: return true;
        case Access::SignedIn:
            if (caller.uid) return true;
            break;
        case Access::Owner:
            if (caller.uid && owner == caller.uid) return true;
            break;
        case Access::Admin: break;
        }
    }
    return false;
}

} // namespace starlume::server
