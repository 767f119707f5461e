/*
 * Refuses text by size before parsing, then by nesting and string length through a callback that
 * runs during the parse. ParseAsset finds the file, checks its size on disk before loading it, and
 * hands the text to Parse, putting the file's name in front of any reason that comes back.
 */
#include "games/guess_the_planet/JSONService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Folders.h"
#include "engine/services/ServiceContext.h"

namespace starlume::games {

JSONService& JSONService::instance() { return sl::SharedService<JSONService>(); }

std::optional<nlohmann::json> JSONService::Parse(std::string_view text, std::string& error) const {
    if (text.size() > kLargestText) {
        error = "it is larger than " + std::to_string(kLargestText / 1024) + " KiB";
        return std::nullopt;
    }
    bool tooLong = false;
    int deepest = 0;
    // Returning false discards a value but does not stop the parser, so deepest and tooLong record
    // what happened for the checks after it. A number inside 16 nested arrays arrives at depth 16
    // and passes; inside 17 it arrives at depth 17 and is refused.
    auto limits = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        deepest = std::max(deepest, depth);
        if (event == nlohmann::json::parse_event_t::value && value.is_string() &&
            value.get_ref<const std::string&>().size() > kLongestString)
            tooLong = true;
        return depth <= kDeepestNesting && !tooLong;
    };
    nlohmann::json document;
    try {
        // Values past the limits are dropped as they are read, so a hostile file builds nothing big.
        document = nlohmann::json::parse(text.begin(), text.end(), limits);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("it is not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    // The limits are checked before is_discarded, since a root dropped by the callback would
    // otherwise be reported as invalid JSON.
    if (tooLong) {
        error = "it holds a text longer than " + std::to_string(kLongestString) + " characters";
        return std::nullopt;
    }
    if (deepest > kDeepestNesting) {
        error = "it is nested deeper than " + std::to_string(kDeepestNesting) + " levels";
        return std::nullopt;
    }
    if (document.is_discarded()) {
        error = "it is not valid JSON";
        return std::nullopt;
    }
    return document;
}

std::optional<nlohmann::json> JSONService::ParseAsset(const std::string& name, std::string& error) const {
    const auto path = sl::Folders::ResolveAsset(name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        error = "the file " + name + " is missing";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(*path, ec);
    // A failed file_size sets ec, so a file whose size cannot be read is refused here as well.
    if (ec || size > kLargestText) {
        error = "the file " + name + " is too large or unreadable";
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto document = Parse(text.str(), error);
    if (!document) error = "the file " + name + " cannot be used: " + error;
    return document;
}

} // namespace starlume::games
