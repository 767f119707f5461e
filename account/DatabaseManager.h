#pragma once
// The menu scene's component for the hosted database's application records: the user record
// written at sign-up, and the hosted side of the content catalogue. The catalogue's download
// details ("Starlume"/"AssetBundles") are read once, when the first download is asked for, and
// merged into the bundle manager's entries for the build's keys; downloads asked for before then
// wait in a queue that starts one per physics step once the details are known.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace starlume::Korvin {

class DatabaseManager : public sl::Behaviour {
    SL_COMPONENT(DatabaseManager, sl::Behaviour)
public:
    // The first database manager awake.
    static DatabaseManager* instance();

    // Writes the record of a new user at "users"/<userId> and calls `callback` once the write
    // succeeded; failures are reported through the alert box.
    void WriteNewUser(const std::string& userId, const std::string& email, const std::string& fullName,
                      std::function<void()> callback);
    sl::Routine IEWriteNewUser(std::string userId, std::string email, std::string fullName,
                               std::function<void()> callback);

    bool isUpdating = false; // a catalogue request has been made
    bool isDatabaseUpdated = false; // the hosted details have been merged
    std::vector<std::string> dbEntries; // the build's catalogue keys, in order
    int queuedDownloads = 0;

    // Adds an entry for each key the bundle manager's catalogue lacks.
    void GetAssetListOffline();
    // The hosted refresh; `announce` shows its progress and failures in the alert box (a download
    // asked for), otherwise it only logs them (the packs menu reading its pictures and sizes).
    void GetAssetsDB(bool announce = true);
    sl::Routine IEGetAssetsDB(bool announce);
    // Queues the start of `key`'s download routine (run to its end from the queue) unless one is
    // queued already; false when it was.
    bool EnqueueDownload(const std::string& key, std::function<sl::RoutineId()> start);
    bool IsQueued(const std::string& key) const { return queuedKeys_.contains(key); }
    // One download of a key at a time, whichever button asked: false when one already runs.
    bool BeginDownload(const std::string& key) { return activeKeys_.insert(key).second; }
    void EndDownload(const std::string& key) { activeKeys_.erase(key); }
    sl::Routine IERunQueue();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    struct QueuedDownload {
        std::string key;
        std::function<sl::RoutineId()> start;
    };
    std::deque<QueuedDownload> downloadQueue_;
    std::set<std::string> queuedKeys_;
    std::set<std::string> activeKeys_;
};

} // namespace starlume::Korvin
