#include "account/DatabaseManager.h"

#include "account/AccountFeedback.h"
#include "account/User.h"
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
