// The account flow as a user drives it, through the real executable and its embedded server:
// open the side panel, create an account with the form, see it signed in, sign out.
#include <gtest/gtest.h>

#include "tests/support/HeadlessSession.h"

namespace {

TEST(AccountScript, SignUpThroughTheSidePanelAndSignOut) {
    const std::string panel = "Main Menu/ShellCanvas/SidePanel/AccountSection/";
    const std::string create = "Main Menu/ShellCanvas/SidePanel/AccountSubpanel/CreateAccountPanel/";
    const std::string script = R"([
      {"load": "Main Menu"},
      {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
      {"expect": "Main Menu/ShellCanvas/SignInNotif", "prop": "active", "equals": true},
      {"tap": "Main Menu/ShellCanvas/Burger button"},
      {"seconds": 0.8},
      {"tap": ")" + panel + R"(AccountMain/LoggedOutPanel/OpenCreateButton"},
      {"expect": ")" + create + R"(", "prop": "active", "equals": true},
      {"type": ")" + create + R"(EmailField", "text": "ann@example.com"},
      {"type": ")" + create + R"(PasswordField", "text": "Stars"},
      {"expect": ")" + create + R"(PasswordCondition1", "prop": "active", "equals": false},
      {"expect": ")" + create + R"(PasswordCondition2", "prop": "active", "equals": true},
      {"expect": ")" + create + R"(CreateAccountButton", "prop": "interactable", "equals": false},
      {"type": ")" + create + R"(PasswordField", "text": "2026"},
      {"type": ")" + create + R"(ConfirmPasswordField", "text": "Stars2026"},
      {"expect": ")" + create + R"(CreateAccountButton", "prop": "interactable", "equals": true},
      {"tap": ")" + create + R"(CreateAccountButton"},
      {"wait_until": "Main Menu/DialogCanvas/AlertBox/Window/Message", "prop": "text",
       "equals": "ACCOUNT REGISTRATION SUCCESSFUL", "timeout": 30},
      {"tap": "Main Menu/DialogCanvas/AlertBox/Window/ConfirmButton"},
      {"expect": ")" + panel + R"(AccountMain/LoggedInPanel", "prop": "active", "equals": true},
      {"expect": ")" + panel + R"(AccountMain/LoggedInPanel/EmailText", "prop": "text", "equals": "ann@example.com"},
      {"expect": "type:AccountManager", "field": "AccountManager.userIdTemp", "matches": "^.{10,}$"},
      {"tap": ")" + panel + R"(AccountMain/LoggedInPanel/SignOutButton"},
      {"expect": ")" + panel + R"(AccountMain/LoggedOutPanel", "prop": "active", "equals": true},
      {"expect": "type:AccountManager", "field": "AccountManager.userIdTemp", "equals": ""}
    ])";
    const auto result = starlume::testing::RunHeadlessScript(script, "account");
    EXPECT_EQ(result.code, 0) << result.output;
}

} // namespace
