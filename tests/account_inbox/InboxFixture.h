#pragma once
// The inbox scene on a shell canvas, with a signed-up user on a real server on loopback and the
// user's inbox subscribed as the account manager does while someone is signed in: every change
// without an error goes to AccountNotifications::SetMessages.
#include <functional>
#include <string>
#include <vector>

#include "account/AccountNotifications.h"
#include "account/NotificationMessage.h"
#include "engine/services/Folders.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"
#include "tests/hosted/HostedFixture.h"

namespace starlume::inboxtest {

using Json = nlohmann::json;
using Korvin::AccountNotifications;
using Korvin::NotificationMessage;

inline Json Note(const std::string& title, int isRead, const std::string& message = "Body",
                 const std::string& date = "2026-01-01 10:00") {
    return {{"title", title}, {"date_time", date}, {"message", message}, {"is_read", isRead}};
}

// The read flag of one notification of an inbox value; null when it is not there.
inline Json FlagOf(const Json& inbox, const std::string& key) {
    if (!inbox.is_object() || !inbox.contains(key) || !inbox.at(key).is_object() || !inbox.at(key).contains("is_read"))
        return nullptr;
    return inbox.at(key).at("is_read");
}

class InboxTest : public hosted::testing::HostedTest {
protected:
    static constexpr const char* kPanel = "InboxCanvas/NotificationPanel";

    void SetUp() override {
        HostedTest::SetUp();
        world.frame = 0.02f; // one physics step a frame
        sl::Folders::SetDataFolder(clientFolder.path() / "app");
        hosted::HostedServices::Install(hosted::HostedConfig{server->url()});
        user = SignUp(hosted::HostedServices::Shared(), "ann@example.com");
        BuildNotificationsInbox(*world.scene, kit::RootCanvas(*world.scene, "ShellCanvas", 10));
        inbox = AccountNotifications::instance();
        ASSERT_NE(inbox, nullptr);
        world.Step();
        inboxRef = hosted::HostedServices::Shared().database().Reference("notifications").Child(user.uid);
        listener = inboxRef.AddValueChanged([this](const hosted::ValueChange& change) {
            if (change.error) return;
            values.push_back(change.snapshot.value());
            if (AccountNotifications* n = AccountNotifications::instance()) n->SetMessages(change.snapshot);
        });
        ASSERT_TRUE(WaitDrawn(nullptr)) << "the empty inbox never arrived";
    }

    void TearDown() override {
        inboxRef.RemoveValueChanged(listener);
        hosted::HostedServices::Uninstall();
        sl::Folders::SetDataFolder({});
        HostedTest::TearDown();
    }

    // Waits until the subscription delivered `value`, then for the pause of the redraws to end,
    // so that the rows show it.
    bool WaitDrawn(const Json& value) {
        if (!hosted::testing::StepUntil(world, [&] { return !values.empty() && values.back() == value; })) return false;
        world.StepSeconds(AccountNotifications::kCoolDownSeconds + 0.1);
        return true;
    }

    // Replaces the whole inbox and waits until the rows show it.
    void Seed(const Json& value) {
        ExpectCompleted(inboxRef.SetValue(value));
        ASSERT_TRUE(WaitDrawn(value));
    }

    // The inbox as stored on the server.
    Json Stored() {
        auto read = inboxRef.GetValue();
        EXPECT_TRUE(hosted::testing::Await(world, read));
        return read->isCompleted() ? read->result().value() : Json("read failed");
    }

    // Steps until the stored inbox satisfies `done`, then until the rows show it.
    bool WaitStored(const std::function<bool(const Json&)>& done) {
        if (!hosted::testing::StepUntil(world, [&] { return !values.empty() && done(values.back()); })) return false;
        return WaitDrawn(values.back());
    }

    // The keys of the rows shown, top to bottom.
    std::vector<std::string> ShownKeys() const {
        std::vector<std::string> keys;
        for (auto& row : inbox->messagePrefabs)
            if (row->gameObject()->activeSelf()) keys.push_back(row->key);
        return keys;
    }

    NotificationMessage* Row(int number) const {
        return inbox->messagePrefabs.at(static_cast<std::size_t>(number - 1)).get();
    }

    sl::GameObject* Find(const std::string& pathInPanel) const {
        sl::GameObject* go = world.scene->Find(std::string(kPanel) + "/" + pathInPanel);
        EXPECT_NE(go, nullptr) << pathInPanel;
        return go;
    }
    // A press as from the pointer: only a shown button reacts.
    void Press(const std::string& pathInPanel) const {
        sl::GameObject* go = Find(pathInPanel);
        EXPECT_TRUE(go->activeInHierarchy()) << pathInPanel << " is hidden";
        go->GetComponent<sl::Button>()->Press();
    }
    void OpenPanel() const {
        inbox->notifBell->GetComponent<sl::Button>()->Press();
        ASSERT_TRUE(inbox->notificationPanel->activeSelf());
    }

    bool badgeShown() const { return inbox->notifCircle->activeSelf(); }
    std::string badgeText() const { return inbox->notifCountText->text; }

    hosted::AuthUser user;
    hosted::DatabaseReference inboxRef;
    AccountNotifications* inbox = nullptr;
    // Every value the subscription delivered, in order.
    std::vector<Json> values;
    int listener = 0;
};

} // namespace starlume::inboxtest
