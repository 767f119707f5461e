// Every change of the signed-in state: the inbox subscription follows the user (and never keeps
// an earlier user's inbox), the card scene comes back from the viewer scene, and a signed-in
// account is still signed in when the application starts again.
#include "AccountFixture.h"
#include "account/AccountNotifications.h"
#include "ar/GlobalARManager.h"
#include "engine/core/GameObject.h"
#include "platform/hosted/HostedServices.h"
#include "scenes/SceneRegistry.h"
#include "shell/ArvrManager.h"
#include "shell/MainMenu.h"

namespace accounttest {
namespace {

using starlume::hosted::HostedServices;
using starlume::hosted::testing::StepUntil;
using starlume::Korvin::AccountNotifications;

class SignedInState : public AccountTest {
protected:
    void SignInAs(const std::string& email) {
        FillSignIn(email, "Secret123");
        account().SignInUser();
        ASSERT_TRUE(WaitForAlert("Sign in successful"));
        ASSERT_TRUE(StepUntil(world, [&] {
            return HostedServices::Shared().auth().currentUser()->email == account().user->email &&
                   account().userIdTemp == account().user->uid;
        }));
    }
    AccountNotifications& inbox() const { return *AccountNotifications::instance(); }
    // Steps a second of world time (the inbox redraws at most every half second).
    void Settle() {
        StepUntil(
            world, [] { return false; }, std::chrono::milliseconds(800));
    }
};

TEST_F(SignedInState, InboxFollowsTheSignedInUser) {
    const auto ann = MakeAccount("ann@example.com");
    const auto bob = MakeAccount("bob@example.com");
    std::vector<std::string> counts;
    auto& countEvent = starlume::Korvin::MainMenu::NotificationCountChanged();
    const int handler = countEvent.Add([&](const std::string& text) { counts.push_back(text); });
    struct Unhook {
        sl::Event<std::string>& event;
        int id;
        ~Unhook() { event.Remove(id); }
    } unhook{countEvent, handler};

    SignInAs("ann@example.com");
    Notify(ann.uid, "For Ann");
    ASSERT_TRUE(StepUntil(world, [&] { return inbox().unreadCount == 1; }));
    EXPECT_TRUE(inbox().notifBell->activeSelf());

    // Bob signs in straight over Ann: Ann's inbox no longer reaches the rows.
    SignInAs("bob@example.com");
    ASSERT_TRUE(StepUntil(world, [&] { return !counts.empty() && counts.back() == "0"; }))
        << ::testing::PrintToString(counts);
    Notify(ann.uid, "For Ann again");
    Settle();
    EXPECT_EQ(inbox().unreadCount, 0);
    Notify(bob.uid, "For Bob");
    ASSERT_TRUE(StepUntil(world, [&] { return inbox().unreadCount == 1; }));

    inbox().OnOpenNotificatinosPanel();
    account().SignOutUser();
    EXPECT_EQ(counts.back(), "Null");
    EXPECT_FALSE(inbox().notifBell->activeSelf());
    EXPECT_FALSE(inbox().notificationPanel->activeSelf());
    for (const auto& row : inbox().messagePrefabs)
        EXPECT_FALSE(row->gameObject()->activeSelf()) << "Bob's rows are gone";
    Notify(bob.uid, "While away");
    Settle();
    EXPECT_EQ(counts.back(), "Null") << "nothing of the inbox arrives once signed out";
}

TEST_F(SignedInState, SigningInFromTheViewerSceneBringsTheCardSceneBack) {
    MakeAccount("ann@example.com");
    starlume::ArvrManager::instance()->ARVRMode("VR");
    ASSERT_TRUE(StepUntil(world, [&] {
        return world.scenes().IsLoaded("VR Combined AR Scene") &&
               !starlume::GlobalARManager::instance()->isSceneLoading;
    }));
    SignInAs("ann@example.com");
    EXPECT_TRUE(StepUntil(world, [&] {
        return world.scenes().IsLoaded("Combined AR Scene") && !world.scenes().IsLoaded("VR Combined AR Scene");
    }));
}

TEST_F(SignedInState, StaysSignedInAcrossARestart) {
    const auto ann = MakeAccount("ann@example.com");
    SignInAs("ann@example.com");
    Notify(ann.uid, "Waiting for you");

    world.scenes().UnloadAll();
    HostedServices::Install(starlume::hosted::HostedConfig{server->url()});
    ASSERT_TRUE(world.scenes().LoadScene("Main Menu", sl::LoadSceneMode::Additive));
    ASSERT_TRUE(StepUntil(world, [&] { return account().userIdTemp == ann.uid; }));
    EXPECT_TRUE(Shown(account().loggedInPanel));
    EXPECT_FALSE(account().signInNotif->activeSelf());
    EXPECT_TRUE(StepUntil(world, [&] { return inbox().unreadCount == 1; })) << "the inbox is there again";
}

} // namespace
} // namespace accounttest
