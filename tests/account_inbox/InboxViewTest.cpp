// What the inbox shows: the ten newest notifications and their unread count, live arrivals,
// the pacing of redraws, malformed notifications, the badges and the signed-out state.
#include <algorithm>
#include <sstream>

#include "InboxFixture.h"
#include "engine/fields/FieldQuery.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "server/AdminCommands.h"
#include "shell/MainMenu.h"

namespace starlume::inboxtest {
namespace {

std::string Key(int i) { return std::string("n") + (i < 10 ? "0" : "") + std::to_string(i); }

TEST_F(InboxTest, TwelveNotificationsShowTheTenNewestAndCountOnlyTheirUnread) {
    Json all = Json::object();
    for (int i = 1; i <= 12; ++i) {
        const bool unread = i == 1 || i == 2 || i == 5 || i == 12; // the two oldest are not shown
        all[Key(i)] = Note("Title " + std::to_string(i), unread ? 0 : 1, "Body " + std::to_string(i),
                           "2026-01-" + Key(i).substr(1));
    }
    Seed(all);

    std::vector<std::string> newestFirst;
    for (int i = 12; i >= 3; --i) newestFirst.push_back(Key(i));
    EXPECT_EQ(ShownKeys(), newestFirst);
    EXPECT_EQ(inbox->unreadCount, 2);
    EXPECT_TRUE(badgeShown());
    EXPECT_EQ(badgeText(), "2");
    EXPECT_TRUE(inbox->notifBell->activeSelf());
    EXPECT_FALSE(inbox->noContent->activeSelf());

    NotificationMessage& top = *Row(1);
    EXPECT_EQ(top.titleText->text, "Title 12");
    EXPECT_EQ(top.dateText->text, "2026-01-12");
    EXPECT_EQ(top.bodyText->text, "Body 12");
    EXPECT_FALSE(top.isRead());
    EXPECT_TRUE(top.unreadIcon->activeSelf());
    EXPECT_FALSE(top.readIcon->activeSelf());
    EXPECT_TRUE(Row(2)->isRead());
    EXPECT_TRUE(Row(2)->readIcon->activeSelf());

    // Scripts read the same through the inspectable fields.
    sl::GameObject* root = world.scene->Find("ShellCanvas/NotificationsInbox");
    EXPECT_EQ(sl::QueryField(root, "AccountNotifications.unreadCount").field->value, 2);
    EXPECT_EQ(sl::QueryField(Find("List/Row8"), "NotificationMessage.key").field->value, "n05");
    EXPECT_EQ(sl::QueryField(Find("List/Row8"), "NotificationMessage.isRead").field->value, false);
}

TEST_F(InboxTest, ANotificationSentByTheAdminCommandArrivesLive) {
    // Keys below those the server makes now, so the new one is the newest.
    Seed({{"-0a", Note("First", 1)}, {"-0b", Note("Second", 1)}});
    EXPECT_FALSE(badgeShown());
    Find("List/Row2/Select")->GetComponent<sl::Toggle>()->SetIsOn(true); // "-0a"

    std::ostringstream out, err;
    server::NotifyCommand notify{user.uid, "Comet tonight", "Look north after ten.\nBring binoculars.",
                                 "2026-03-01 20:00"};
    ASSERT_EQ(server::RunNotify(server->options().dataFolder, notify, out, err), 0) << err.str();
    ASSERT_TRUE(hosted::testing::StepUntil(world, [&] { return Row(1)->titleText->text == "Comet tonight"; }));

    EXPECT_EQ(ShownKeys().size(), 3u);
    EXPECT_EQ(Row(1)->dateText->text, "2026-03-01 20:00");
    EXPECT_EQ(Row(1)->bodyText->text, "Look north after ten.\u2026") << "a one-line preview";
    EXPECT_EQ(Row(1)->bodyString, "Look north after ten.\nBring binoculars.");
    EXPECT_FALSE(Row(1)->isRead());
    EXPECT_TRUE(badgeShown());
    EXPECT_EQ(badgeText(), "1");
    // The selection stays with the notification it was made on, now one row lower.
    EXPECT_TRUE(Row(3)->toggle->isOn());
    EXPECT_FALSE(Row(2)->toggle->isOn());
    EXPECT_EQ(Row(3)->key, "-0a");
}

TEST_F(InboxTest, AChangeWithinThePauseIsHeldAndTheNewestDrawnWhenThePauseEnds) {
    auto inboxOf = [&](const std::string& title) { return hosted::DataSnapshot(user.uid, {{"n1", Note(title, 0)}}); };
    const int pauseSteps = static_cast<int>(AccountNotifications::kCoolDownSeconds / world.frame + 0.5f);

    inbox->SetMessages(inboxOf("first"));
    EXPECT_EQ(Row(1)->titleText->text, "first") << "drawn at once";
    world.Step(5);
    inbox->SetMessages(inboxOf("second"));
    inbox->SetMessages(inboxOf("third"));
    world.Step(pauseSteps - 6);
    EXPECT_EQ(Row(1)->titleText->text, "first") << "held until the pause ends";
    EXPECT_GT(inbox->coolDown, 0.f);
    world.Step();
    EXPECT_EQ(Row(1)->titleText->text, "third") << "the newest held change, in the step where the pause ends";
    EXPECT_NEAR(inbox->coolDown, AccountNotifications::kCoolDownSeconds, 1e-4) << "that redraw starts a new pause";

    // With nothing held, the end of that pause draws nothing.
    inbox->messagePrefabs[0]->titleText->text = "untouched";
    world.Step(pauseSteps + 5);
    EXPECT_EQ(Row(1)->titleText->text, "untouched");
    inbox->SetMessages(inboxOf("fourth"));
    EXPECT_EQ(Row(1)->titleText->text, "fourth") << "after a pause a change draws at once";
}

TEST_F(InboxTest, MalformedNotificationsShowWhatTheyHaveAndAreLoggedOnce) {
    sl::log::ScopedCapture log;
    Json bad = Note("B", 0);
    bad["title"] = 7;
    Json textFlag = Note("C", 0);
    textFlag["is_read"] = "1";
    Json noMessage = Note("D", 1);
    noMessage.erase("message");
    Seed({{"a", Note("A", 1)}, {"b", bad}, {"c", textFlag}, {"d", noMessage}, {"e", "just text"}, {"f", Note("F", 0)}});

    struct Expected {
        const char* key;
        const char* title;
        const char* preview;
        bool read;
        bool logged;
    } rows[] = {{"f", "F", "Body", false, false}, {"e", "", "", false, true},     {"d", "D", "", true, true},
                {"c", "C", "Body", false, true},  {"b", "", "Body", false, true}, {"a", "A", "Body", true, false}};
    ASSERT_EQ(ShownKeys().size(), std::size(rows));
    int unread = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].key);
        NotificationMessage& row = *Row(static_cast<int>(i) + 1);
        EXPECT_EQ(row.key, rows[i].key);
        EXPECT_EQ(row.titleText->text, rows[i].title);
        EXPECT_EQ(row.bodyText->text, rows[i].preview);
        EXPECT_EQ(row.isRead(), rows[i].read);
        unread += rows[i].read ? 0 : 1;
        const std::string mention = std::string("notification ") + rows[i].key + " ";
        const auto lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const auto& l) { return l.text.find(mention) != std::string::npos; }),
                  rows[i].logged ? 1 : 0);
    }
    EXPECT_EQ(inbox->unreadCount, unread) << "the badge counts the rows shown unread";
    EXPECT_EQ(badgeText(), std::to_string(unread));

    // A plain number where the inbox belongs: no rows, the empty notice, a log line.
    Seed(42);
    EXPECT_TRUE(ShownKeys().empty());
    EXPECT_TRUE(inbox->noContent->activeSelf());
    EXPECT_FALSE(badgeShown());
    EXPECT_TRUE(log.Contains(sl::LogLevel::Warning, "holds a number"));
}

TEST_F(InboxTest, BadgesFollowTheCountEventAndSignOutHidesTheBell) {
    // The side menu's badge listens to the same event.
    sl::GameObject* menuObject = sl::GameObject::CreateIn(*world.scene, "Menu");
    auto* menu = menuObject->AddComponent<Korvin::MainMenu>();
    sl::GameObject* menuBadge = kit::Rect(*world.scene, "MenuBadge", nullptr, {0, 0}, {30, 30});
    menu->notifCircle = menuBadge;
    menu->notifCountText = kit::Caption(*world.scene, menuBadge, "0");
    world.Step();
    ASSERT_EQ(&AccountNotifications::MyNotifCountDelegate(), &Korvin::MainMenu::NotificationCountChanged());

    struct Case {
        const char* text;
        bool bell, badge, menuBadge;
    } cases[] = {
        {"3", true, true, true}, {"0", true, false, false}, {"12", true, true, true}, {"Null", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AccountNotifications::MyNotifCountDelegate().Raise(c.text);
        EXPECT_EQ(inbox->notifBell->activeSelf(), c.bell);
        if (c.bell) {
            EXPECT_EQ(badgeShown(), c.badge);
        }
        EXPECT_EQ(menuBadge->activeSelf(), c.menuBadge);
        if (c.badge) {
            EXPECT_EQ(badgeText(), c.text);
            EXPECT_EQ(menu->notifCountText->text, c.text);
            float largest = 0;
            for (int frame = 0; frame < 15; ++frame) {
                world.Step();
                largest = std::max(largest, inbox->notifCircle->transform()->localScale().x);
            }
            EXPECT_GT(largest, 1.1f) << "punched";
            world.StepSeconds(0.2);
            EXPECT_NEAR(inbox->notifCircle->transform()->localScale().x, 1.f, 1e-3) << "and back";
        }
    }

    // Signed out (the account manager unsubscribes and raises "Null"): row writes are skipped.
    Seed({{"n1", Note("Hi", 0)}});
    inboxRef.RemoveValueChanged(listener);
    hosted::HostedServices::Shared().auth().SignOut();
    AccountNotifications::MyNotifCountDelegate().Raise("Null");
    EXPECT_FALSE(inbox->notifBell->activeSelf());
    sl::log::ScopedCapture log;
    Row(1)->OnRead();
    inbox->SetAll();
    inbox->SetDelete();
    EXPECT_TRUE(log.Contains(sl::LogLevel::Warning, "nobody is signed in"));

    auto writer = NewClient();
    ASSERT_EQ(Outcome(writer->auth().SignInWithEmailAndPassword("ann@example.com", "Secret123")), "completed");
    auto read = writer->database().Reference("notifications/" + user.uid).GetValue();
    ASSERT_TRUE(hosted::testing::Await(world, read));
    EXPECT_EQ(read->result().value(), (Json{{"n1", Note("Hi", 0)}})) << "nothing was written";
}

TEST_F(InboxTest, TapsReachTheBellTheSelectionBoxAndTheRow) {
    Seed({{"n1", Note("Hi", 0, "Hello there")}});
    auto tap = [&](sl::GameObject* go) { world.Tap(go->rectTransform()->ScreenCenter()); };

    tap(inbox->notifBell.get());
    ASSERT_TRUE(inbox->notificationPanel->activeSelf());
    tap(Find("List/Row1/Select"));
    EXPECT_TRUE(Row(1)->toggle->isOn());
    EXPECT_EQ(inbox->bodyText->text, "") << "the box selects without opening";
    tap(Find("List/Row1/Texts/Title"));
    EXPECT_EQ(inbox->bodyText->text, "Hello there");
    tap(Find("CloseButton"));
    EXPECT_FALSE(inbox->notificationPanel->activeSelf());
}

} // namespace
} // namespace starlume::inboxtest
