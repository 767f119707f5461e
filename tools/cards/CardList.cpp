#include "tools/cards/CardList.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace starlume::cards {

using tracking::camera::KitResult;

KitResult ParseCardList(const std::string& text, std::vector<CardEntry>& cards) {
    cards.clear();
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return KitResult::Failure("the card list is not valid JSON");
    if (!json.is_array()) return KitResult::Failure("the card list must be a JSON array");
    std::set<std::string> names;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& item = json[i];
        const std::string where = "card " + std::to_string(i + 1);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty())
            return KitResult::Failure(where + " has no name");
        CardEntry entry;
        entry.name = item["name"].get<std::string>();
        if (item.contains("kind") && item["kind"].is_string()) entry.kind = item["kind"].get<std::string>();
        if (item.contains("record") && item["record"].is_string()) entry.record = item["record"].get<std::string>();
        if (!names.insert(entry.name).second)
            return KitResult::Failure("the card \"" + entry.name + "\" is listed twice");
        cards.push_back(std::move(entry));
    }
    if (cards.empty()) return KitResult::Failure("the card list is empty");
    return KitResult::Success();
}

KitResult ReadCardList(const std::filesystem::path& file, std::vector<CardEntry>& cards) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return KitResult::Failure("cannot open the card list " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (auto r = ParseCardList(text.str(), cards); !r) return KitResult::Failure(file.string() + ": " + r.message);
    return KitResult::Success();
}

std::vector<CardEntry> ExtendCardList(std::vector<CardEntry> cards, std::size_t count) {
    static const char* const kKinds[] = {"planet", "moon",     "star",  "exoplanet", "galaxy",
                                         "comet",  "asteroid", "probe", "sun"};
    if (cards.size() > count) cards.resize(count);
    std::set<std::string> names;
    for (const auto& card : cards) names.insert(card.name);
    for (std::size_t n = cards.size() + 1; cards.size() < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Card %04zu", n);
        if (!names.insert(name).second) continue;
        cards.push_back({name, kKinds[n % std::size(kKinds)], ""});
    }
    return cards;
}

std::string CardFileStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        stem += keep ? static_cast<char>(c) : '_';
    }
    return stem.empty() ? "card" : stem;
}

} // namespace starlume::cards
