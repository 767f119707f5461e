#include "account/DatabaseManager.h"

#include "account/AccountFeedback.h"
#include "account/User.h"
#include "content/BundleManager.h"
#include "content/CatalogueEntry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/HostedServices.h"

namespace starlume::Korvin {
namespace {
DatabaseManager*& Slot() { return sl::WorldLocal<DatabaseManager, DatabaseManager*>(); }
} // namespace

DatabaseManager* DatabaseManager::instance() { return Slot(); }

void DatabaseManager::Awake() {
    if (Slot() && Slot() != this) {
        sl::log::Warn("{} DUPLICATE SINGLETON", gameObject()->name());
        return;
    }
    Slot() = this;
}

void DatabaseManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void DatabaseManager::Start() { GetAssetListOffline(); }

void DatabaseManager::GetAssetListOffline() {
    BundleManager* bundles = BundleManager::instance();
    if (!bundles) return;
    for (const std::string& key : dbEntries) {
        if (bundles->expansionPackDictionary.contains(key)) continue;
        ExpansionPack entry;
        entry.category = key;
        bundles->expansionPackDictionary.emplace(key, std::move(entry));
        bundles->dbEntries.push_back(key);
    }
}

void DatabaseManager::GetAssetsDB(bool announce) { StartRoutine("IEGetAssetsDB", IEGetAssetsDB(announce)); }

sl::Routine DatabaseManager::IEGetAssetsDB(bool announce) {
    if (!feedback::NetworkReachable()) {
        if (announce) feedback::Alert("Error", "No internet connection detected", sl::Color::Red(), true);
        co_return;
    }
    isUpdating = true;
    hosted::HostedServices& services = hosted::HostedServices::Shared();
    auto read = services.database().Reference("Starlume").Child("AssetBundles").GetValue();
    if (announce) {
        feedback::Spinner(true);
        feedback::Alert("", "Checking assets...", sl::Color::Yellow(), false);
    }
    co_await sl::WaitFor(read);
    if (!read->isCompleted()) {
        sl::log::Warn("catalogue: the hosted read failed: {} {}", read->error().code, read->error().message);
        isUpdating = false;
        // A download asked for while the quiet read ran is told too.
        if (announce || !downloadQueue_.empty()) {
            feedback::Alert("Error", "Failed to check online", sl::Color::Red(), true);
            feedback::Spinner(false);
        }
        co_return;
    }
    BundleManager* bundles = BundleManager::instance();
    const hosted::DataSnapshot& catalogue = read->result();
    for (const hosted::DataSnapshot& child : catalogue.children()) {
        ExpansionPack* entry = bundles ? bundles->Entry(child.key()) : nullptr;
        if (!entry) continue; // not a key of this build
        for (const std::string& problem : packs::ReadCatalogueEntry(child.value(), services.config().baseUrl, *entry))
            sl::log::Warn("catalogue {}: {}", child.key(), problem);
        entry->category = child.key();
    }
    if (announce) {
        feedback::HideAlert();
        feedback::Spinner(false);
    }
    isDatabaseUpdated = true;
}

bool DatabaseManager::EnqueueDownload(const std::string& key, std::function<sl::RoutineId()> start) {
    if (!queuedKeys_.insert(key).second) return false;
    downloadQueue_.push_back({key, std::move(start)});
    queuedDownloads = static_cast<int>(downloadQueue_.size());
    return true;
}

void DatabaseManager::FixedUpdate() {
    if (isDatabaseUpdated && !downloadQueue_.empty()) StartRoutine("IERunQueue", IERunQueue());
}

sl::Routine DatabaseManager::IERunQueue() {
    if (downloadQueue_.empty()) co_return;
    QueuedDownload next = std::move(downloadQueue_.front());
    downloadQueue_.pop_front();
    queuedKeys_.erase(next.key);
    queuedDownloads = static_cast<int>(downloadQueue_.size());
    const sl::RoutineId running = next.start();
    if (running.value != 0) co_await sl::WaitFor(running);
}

void DatabaseManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isUpdating, isDatabaseUpdated, dbEntries);
    in.Value("queuedDownloads", queuedDownloads);
}

void DatabaseManager::WriteNewUser(const std::string& userId, const std::string& email, const std::string& fullName,
                                   std::function<void()> callback) {
    StartRoutine("IEWriteNewUser", IEWriteNewUser(userId, email, fullName, std::move(callback)));
}

sl::Routine DatabaseManager::IEWriteNewUser(std::string userId, std::string email, std::string fullName,
                                            std::function<void()> callback) {
    co_await sl::NextFrame();
    if (!feedback::NetworkReachable()) {
        feedback::Alert("", "No internet connection detected", sl::Color::Red(), true);
        co_return;
    }
    feedback::Spinner(true);
    User record;
    record.userId = userId;
    record.email = email;
    record.fullName = fullName;
    auto write =
        hosted::HostedServices::Shared().database().Reference("users").Child(userId).SetRawJsonValue(record.ToJson());
    co_await sl::WaitFor(write);
    if (write->isCancelled()) {
        feedback::Alert("Error", "Account creation canceled", sl::Color::Red(), true);
        feedback::Spinner(false);
        co_return;
    }
    if (write->isFailed()) {
        sl::log::Warn("account: the user record of {} was not written: {} {}", userId, write->error().code,
                      write->error().message);
        if (write->error().code == hosted::errors::kNetworkError)
            feedback::Alert("", "No internet connection detected", sl::Color::Red(), true);
        else feedback::Alert("Error", "Failed to create new account", sl::Color::Red(), true);
        feedback::Spinner(false);
        co_return;
    }
    feedback::Spinner(false);
    if (callback) callback();
}

} // namespace starlume::Korvin
