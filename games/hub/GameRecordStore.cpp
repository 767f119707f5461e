/*
 * Stores finished games in the signed-in user's part of the database, or in a local JSON file that
 * maps each game's name to a list of its records. KeepGameRecord uses the file when nobody is
 * signed in or when the database write fails. On either path the game's records are read back
 * after the write and given to the callback, which on the database path runs from a task's
 * continuation. Each local append reads the whole file, changes it in memory and writes it whole.
 */
#include "games/hub/GameRecordStore.h"

#include <fstream>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "platform/hosted/HostedServices.h"

namespace starlume::games {

using nlohmann::json;

namespace {

constexpr std::uintmax_t kLargestLocalFile = 16u << 20;

// The local file's document; an empty object when there is none yet. False for a file that is
// there but cannot be used, which is then kept aside under another name.
bool ReadDocument(json& document) {
    document = json::object();
    const std::filesystem::path file = LocalRecordsFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (!ec && size <= kLargestLocalFile && in) text << in.rdbuf();
    // With exceptions turned off, text that cannot be parsed gives a discarded value. That is not
    // an object, so it takes the damaged path below, as does a file that was too large to read.
    json parsed = json::parse(text.str(), nullptr, false);
    if (!ec && size <= kLargestLocalFile && parsed.is_object()) {
        document = std::move(parsed);
        return true;
    }
    std::filesystem::path aside = file;
    aside += ".damaged";
    // Moving the file away frees its name, so the next write starts a new file without destroying
    // the old content. Only a successful move lets the caller go on with the empty document.
    std::filesystem::rename(file, aside, ec);
    sl::log::Warn("games: the records file {} is damaged; kept aside as {}{}", file.string(), aside.string(),
                  ec ? " (could not be moved: " + ec.message() + ")" : std::string());
    return !ec;
}

// Push stores each record under a key of its own, so an account's list arrives as an object, while
// the local list is an array; iterating either one yields the records. A malformed entry is
// skipped without losing the others.
std::vector<Records> RecordsIn(const json& list, const std::string& game) {
    std::vector<Records> out;
    if (!list.is_array() && !list.is_object()) return out;
    for (const json& value : list)
        if (auto r = Records::FromJson(value); r && r->game == game) out.push_back(std::move(*r));
    return out;
}

void KeepLocally(const Records& record, const KeptRecords& kept) {
    std::string error;
    if (!AppendLocalRecord(record, error))
        sl::log::Error("games: the record of a {} game was not kept: {}", record.game, error);
    std::vector<Records> all = ReadLocalRecords(record.game);
    if (!error.empty()) all.push_back(record); // still counts for this run's best time
    if (kept) kept(std::move(all));
}

} // namespace

std::filesystem::path LocalRecordsFile() { return sl::Folders::DataFolder() / "SS_Records"; }

std::vector<Records> ReadLocalRecords(const std::string& game) {
    json document;
    if (!ReadDocument(document)) return {};
    auto it = document.find(game);
    return it == document.end() ? std::vector<Records>{} : RecordsIn(*it, game);
}

bool AppendLocalRecord(const Records& record, std::string& error) {
    json document;
    // If the damaged file is still in place, stopping here keeps the write below from replacing
    // it.
    if (!ReadDocument(document)) {
        error = "the damaged records file could not be moved aside";
        return false;
    }
    json& list = document[record.game];
    // A game with no records yet gets a null value from the lookup above, which becomes an empty
    // list here.
    if (!list.is_array()) list = json::array();
    list.push_back(record.ToJson());
    // New records go at the end, so the oldest are at the front; a list one over the limit loses
    // its first entry.
    if (list.size() > kRecordsKeptPerGame)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kRecordsKeptPerGame));
    return sl::WriteFileAtomically(LocalRecordsFile(), document.dump(2), error);
}

void KeepGameRecord(const Records& record, KeptRecords kept) {
    hosted::HostedServices& services = hosted::HostedServices::Shared();
    const auto user = services.auth().currentUser();
    if (!user) {
        KeepLocally(record, kept);
        return;
    }
    const hosted::DatabaseReference games =
        services.database().Reference("records").Child(user->uid).Child(record.game);
    auto write = games.Push().SetValue(record.ToJson());
    // The captures are copies because the continuation can run after KeepGameRecord has returned
    // and its arguments are gone.
    write->ContinueWith([games, record, kept](const hosted::Task<hosted::NoResult>& done) {
        if (!done.isCompleted()) {
            sl::log::Warn("games: the record was not written to the account ({}: {}); keeping it on this device",
                          done.error().code, done.error().message);
            KeepLocally(record, kept);
            return;
        }
        games.GetValue()->ContinueWith([record, kept](const hosted::Task<hosted::DataSnapshot>& read) {
            std::vector<Records> all;
            if (read.isCompleted()) all = RecordsIn(read.result().value(), record.game);
            else sl::log::Warn("games: the account's records could not be read: {}", read.error().message);
            // When the read fails or finds nothing usable, the callback still gets the game just
            // finished.
            if (all.empty()) all.push_back(record);
            if (kept) kept(std::move(all));
        });
    });
}

} // namespace starlume::games
