/*
 * Sums the rounds of a record, converts records to and from JSON and finds the best time among
 * them. ToJson writes the totals as they stand, so Total has to run after the last change to the
 * rounds and before the record is stored. FromJson is all or nothing: one bad field or round
 * rejects the whole record. It takes the totals from the JSON and does not add them up again.
 */
#include "games/hub/GameRecord.h"

#include <algorithm>

namespace starlume::games {

using nlohmann::json;

// The totals start from zero, so calling this twice does not double them. A round with 1 wrong
// answer in 12 s and a skipped one with 2 wrong answers and 0 s give 1 skip, 3 wrong answers and
// 12 s.
void Records::Total() {
    skip_count = 0;
    total_wrong_counter = 0;
    total_time = 0;
    for (const RecordsPerStage& round : recordsPerStage) {
        skip_count += round.is_skipped ? 1 : 0;
        total_wrong_counter += round.wrong_counter;
        total_time += round.time;
    }
}

json Records::ToJson() const {
    json rounds = json::array();
    for (const RecordsPerStage& r : recordsPerStage)
        rounds.push_back({{"wrong_counter", r.wrong_counter}, {"is_skipped", r.is_skipped}, {"time", r.time}});
    return {{"game", game},
            {"difficulty", difficulty},
            {"time_Stamp", time_Stamp},
            {"recordsPerStage", rounds},
            {"skip_count", skip_count},
            {"total_wrong_counter", total_wrong_counter},
            {"total_time", total_time}};
}

namespace {

// Accepts JSON integers from 0 to 1,000,000,000, a range that fits an int, so the cast loses
// nothing. A value written as 3.0 or as a string is refused, and `out` is left unchanged on
// failure.
bool WholeNumber(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    if (value < 0 || value > 1'000'000'000) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

std::optional<Records> Records::FromJson(const json& value) {
    if (!value.is_object()) return std::nullopt;
    Records r;
    auto game = value.find("game");
    auto stamp = value.find("time_Stamp");
    auto rounds = value.find("recordsPerStage");
    if (game == value.end() || !game->is_string() || stamp == value.end() || !stamp->is_string()) return std::nullopt;
    r.game = game->get<std::string>();
    r.time_Stamp = stamp->get<std::string>();
    if (!WholeNumber(value, "difficulty", r.difficulty) || !WholeNumber(value, "skip_count", r.skip_count) ||
        !WholeNumber(value, "total_wrong_counter", r.total_wrong_counter) ||
        !WholeNumber(value, "total_time", r.total_time))
        return std::nullopt;
    // The database keeps an empty list as nothing at all.
    if (rounds != value.end() && !rounds->is_null()) {
        if (!rounds->is_array()) return std::nullopt;
        for (const json& round : *rounds) {
            RecordsPerStage stage;
            auto skipped = round.is_object() ? round.find("is_skipped") : round.end();
            if (!round.is_object() || !WholeNumber(round, "wrong_counter", stage.wrong_counter) ||
                !WholeNumber(round, "time", stage.time) || skipped == round.end() || !skipped->is_boolean())
                return std::nullopt;
            stage.is_skipped = skipped->get<bool>();
            r.recordsPerStage.push_back(stage);
        }
    }
    return r;
}

// Records without rounds are passed over because Total gives them 0 seconds, which no played game
// could beat. For totals of 95 and 80 the result is 80.
std::optional<int> BestTime(const std::vector<Records>& records, const std::string& game, int difficulty) {
    std::optional<int> best;
    for (const Records& r : records)
        if (r.game == game && r.difficulty == difficulty && r.skip_count == 0 && !r.recordsPerStage.empty())
            best = best ? std::min(*best, r.total_time) : r.total_time;
    return best;
}

} // namespace starlume::games
