#pragma once
// The record of one finished game: which game, the difficulty, when it ended, and for each round
// its wrong answers, its seconds and whether it was skipped, with the totals. Records are kept as
// JSON objects with these keys, in the hosted database or the local records file.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace starlume::games {

struct RecordsPerStage {
    int wrong_counter = 0;
    bool is_skipped = false;
    int time = 0; // seconds; 0 for a skipped round
};

struct Records {
    std::string game; // the game's scene name
    int difficulty = 0;
    std::string time_Stamp; // local date and time at the end
    std::vector<RecordsPerStage> recordsPerStage;
    int skip_count = 0;
    int total_wrong_counter = 0;
    int total_time = 0;

    // Fills the totals from the rounds.
    void Total();
    nlohmann::json ToJson() const;
    // Nothing for a value that is not a well-formed record.
    static std::optional<Records> FromJson(const nlohmann::json& value);
};

// The best (lowest) total time among `records` of `game` at `difficulty` that skipped no round;
// nothing when there is none.
std::optional<int> BestTime(const std::vector<Records>& records, const std::string& game, int difficulty);

} // namespace starlume::games
