#pragma once
// Where finished games are kept. Signed in, a record goes under the account in the hosted
// database, "records"/<user id>/<game>/<new key>, which only that user may read and write.
// Signed out (or when the database refuses the write), it goes to the local records file
// "SS_Records" in the data folder: one JSON object with a list per game, the newest 200 of each,
// replaced atomically. A damaged local file is kept aside, never overwritten.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/hub/GameRecord.h"

namespace starlume::games {

inline constexpr std::size_t kRecordsKeptPerGame = 200;

// Every record of `game` that is kept where this record went, this one included.
using KeptRecords = std::function<void(std::vector<Records>)>;

// Keeps `record` as above; `kept` runs on the main thread once the records are known (it may run
// before this returns). Failures are logged; a record is never dropped without a log line.
void KeepGameRecord(const Records& record, KeptRecords kept);

// The local file and its parts, for the signed-out case.
std::filesystem::path LocalRecordsFile();
std::vector<Records> ReadLocalRecords(const std::string& game);
bool AppendLocalRecord(const Records& record, std::string& error);

} // namespace starlume::games
