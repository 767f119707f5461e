#pragma once
// The menu scene's component for the hosted database's application records. For accounts it
// writes the user record at sign-up; the content catalogue joins it later.
#include <functional>
#include <string>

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

    void Awake() override;
    void OnDestroy() override;
};

} // namespace starlume::Korvin
