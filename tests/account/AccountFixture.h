#pragma once
// The menu scene over a real server on loopback, as the application runs it: the shared hosted
// services point at the server, the account manager has reported the first (signed-out) state
// and the card scene is up. Helpers fill the forms, press buttons and follow the alert box.
#include <string>
#include <vector>

#include "../hosted/HostedFixture.h"
#include "account/AccountManager.h"
#include "engine/math/Vector.h"

namespace sl {
class Button;
class InputField;
} // namespace sl

namespace starlume::Korvin {
class AlertBox;
}

namespace accounttest {

using starlume::Korvin::AccountManager;

struct ShownAlert {
    std::string header;
    std::string message;
    sl::Color colour;
    bool button = false;
    std::string confirm;
    sl::Color buttonColour;
};

class AccountTest : public starlume::hosted::testing::HostedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    AccountManager& account() const { return *AccountManager::instance(); }
    starlume::Korvin::AlertBox& alertBox() const;
    ShownAlert alert() const;
    bool alertOpen() const;
    // Steps until the alert box shows `message` (compared without case); every message shown on
    // the way is kept in `seen`.
    bool WaitForAlert(const std::string& message);
    void ConfirmAlert();
    bool spinnerShown() const;

    static void Type(const sl::Ref<sl::InputField>& field, const std::string& text);
    static void Press(const sl::Ref<sl::Button>& button);
    static bool Shown(const sl::Ref<sl::GameObject>& go);
    sl::GameObject* Find(const std::string& path);

    // Unfolds the account sub-panel on the create or the sign-in panel, as the side panel's
    // buttons do.
    void OpenCreatePanel();
    void OpenSignInPanel();
    void FillSignUp(const std::string& email, const std::string& password, const std::string& confirm);
    void FillSignIn(const std::string& email, const std::string& password);
    // A signed-out account made through the other client.
    starlume::hosted::AuthUser MakeAccount(const std::string& email, const std::string& password = "Secret123");
    // The value at `path` as read by the shared services (as whoever is signed in).
    nlohmann::json Read(const std::string& path);
    // Writes a notification with the server's admin command.
    void Notify(const std::string& user, const std::string& title);

    std::vector<std::string> seen;
    // The alerts behind `seen`, with their colours and buttons.
    std::vector<ShownAlert> seenAlerts;
    // The first alert seen with `message` (compared without case).
    const ShownAlert* SeenAlert(const std::string& message) const;
};

} // namespace accounttest
