// What the user does in the inbox: open a notification (which marks it read), mark rows read or
// unread, select all, and delete a row or the selected rows. Every write goes to the server and
// comes back through the subscription as a redraw.
#include "InboxFixture.h"

namespace starlume::inboxtest {
namespace {

// Whether every notification in `inbox` has the same read flag (no update seen half-applied).
bool OneFlag(const Json& inbox, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (inbox.at(key).at("is_read") != inbox.at(keys.front()).at("is_read")) return false;
    return true;
}

TEST_F(InboxTest, OpeningARowMarksItReadAndMarkingItUnreadRestoresTheCount) {
    Seed({{"n1", Note("Launch", 0, "Short", "2026-02-01")},
          {"n2", Note("Eclipse", 0, "Totality at noon.\nClouds likely.", "2026-02-02")}});
    EXPECT_EQ(badgeText(), "2");
    OpenPanel();

    Press("List/Row1");
    EXPECT_EQ(inbox->titleText->text, "Eclipse");
    EXPECT_EQ(inbox->dateText->text, "2026-02-02");
    EXPECT_EQ(inbox->bodyText->text, "Totality at noon.\nClouds likely.") << "the whole body";
    EXPECT_TRUE(Row(1)->readBG->activeSelf());
    EXPECT_FALSE(Row(2)->readBG->activeSelf());
    ASSERT_TRUE(WaitStored([](const Json& v) { return FlagOf(v, "n2") == 1; }));
    EXPECT_EQ(inbox->unreadCount, 1);
    EXPECT_EQ(badgeText(), "1");
    EXPECT_TRUE(Row(1)->isRead());
    EXPECT_TRUE(Row(1)->readBG->activeSelf()) << "the opened row keeps its highlight through the redraw";

    Press("List/Row1/UnreadButton");
    ASSERT_TRUE(WaitStored([](const Json& v) { return FlagOf(v, "n2") == 0; }));
    EXPECT_EQ(inbox->unreadCount, 2);
    EXPECT_EQ(badgeText(), "2");

    Press("List/Row2/ReadButton");
    ASSERT_TRUE(WaitStored([](const Json& v) { return FlagOf(v, "n1") == 1; }));
    EXPECT_EQ(badgeText(), "1");
    EXPECT_EQ(Stored(), (Json{{"n1", Note("Launch", 1, "Short", "2026-02-01")},
                              {"n2", Note("Eclipse", 0, "Totality at noon.\nClouds likely.", "2026-02-02")}}));

    Press("List/Row2");
    EXPECT_FALSE(Row(1)->readBG->activeSelf()) << "opening another row collapses the first";
    EXPECT_TRUE(Row(2)->readBG->activeSelf());
}

TEST_F(InboxTest, ARowShortensALongTitleAndTheOpenedNotificationShowsAllOfIt) {
    const std::string longTitle = "Total lunar eclipse visible across the Americas";
    Seed({{"n1", Note(longTitle, 0, "Short")}});
    EXPECT_EQ(Row(1)->titleText->text, "Total lunar eclips\u2026");
    OpenPanel();
    Press("List/Row1");
    EXPECT_EQ(inbox->titleText->text, longTitle);
}

TEST_F(InboxTest, SelectedRowsAreMarkedInOneUpdate) {
    const std::vector<std::string> keys{"n1", "n2", "n3"};
    Seed({{"n1", Note("A", 0)}, {"n2", Note("B", 0)}, {"n3", Note("C", 0)}});
    EXPECT_EQ(badgeText(), "3");
    OpenPanel();

    Press("SelectAllButton");
    std::size_t before = values.size();
    Press("ReadButton");
    for (auto& box : inbox->toggles) EXPECT_FALSE(box->isOn());
    ASSERT_TRUE(
        WaitStored([](const Json& v) { return FlagOf(v, "n1") == 1 && FlagOf(v, "n2") == 1 && FlagOf(v, "n3") == 1; }));
    for (std::size_t i = before; i < values.size(); ++i) EXPECT_TRUE(OneFlag(values[i], keys)) << values[i];
    EXPECT_EQ(inbox->unreadCount, 0);
    EXPECT_FALSE(badgeShown());
    EXPECT_TRUE(inbox->notifBell->activeSelf());

    // Rows 1 and 3 (n3 and n1) back to unread, together.
    Row(1)->toggle->SetIsOn(true);
    Row(3)->toggle->SetIsOn(true);
    before = values.size();
    Press("UnreadButton");
    ASSERT_TRUE(WaitStored([](const Json& v) { return FlagOf(v, "n1") == 0 && FlagOf(v, "n3") == 0; }));
    for (std::size_t i = before; i < values.size(); ++i) EXPECT_TRUE(OneFlag(values[i], {"n1", "n3"})) << values[i];
    EXPECT_EQ(FlagOf(values.back(), "n2"), 1);
    EXPECT_EQ(badgeText(), "2");
}

TEST_F(InboxTest, SelectAllSwitchesEveryBoxOnUnlessAllWereOn) {
    auto count = [&] {
        return std::count_if(inbox->toggles.begin(), inbox->toggles.end(), [](const auto& box) { return box->isOn(); });
    };
    const auto all = static_cast<std::ptrdiff_t>(inbox->toggles.size());
    ASSERT_EQ(all, AccountNotifications::kShownMessages);
    inbox->SetAll();
    EXPECT_EQ(count(), all);
    inbox->SetAll();
    EXPECT_EQ(count(), 0);
    inbox->toggles[4]->SetIsOn(true);
    inbox->SetAll();
    EXPECT_EQ(count(), all);
    inbox->toggles[0]->SetIsOn(false);
    inbox->SetAll();
    EXPECT_EQ(count(), all);
}

TEST_F(InboxTest, DeletingARowAndTheSelectedRows) {
    const Json seeded{{"n1", Note("A", 0)}, {"n2", Note("B", 0)}, {"n3", Note("C", 0)}, {"n4", Note("D", 0)}};
    Seed(seeded);
    // A hidden, empty row names no notification: its buttons must not touch the inbox itself.
    Row(8)->OnDelete();
    Row(8)->OnRead();
    EXPECT_FALSE(hosted::testing::StepUntil(
        world, [&] { return values.back() != seeded; }, std::chrono::milliseconds(300)))
        << values.back();

    OpenPanel();
    Press("List/Row1");
    ASSERT_TRUE(WaitStored([](const Json& v) { return FlagOf(v, "n4") == 1; }));
    EXPECT_EQ(inbox->titleText->text, "D");
    Press("List/Row1/DeleteButton");
    EXPECT_EQ(inbox->titleText->text, "") << "the detail area empties";
    EXPECT_EQ(inbox->bodyText->text, "");
    ASSERT_TRUE(WaitStored([](const Json& v) { return !v.contains("n4"); }));
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"n3", "n2", "n1"}));
    for (auto& row : inbox->messagePrefabs) EXPECT_FALSE(row->readBG->activeSelf());

    Row(1)->toggle->SetIsOn(true);
    Row(3)->toggle->SetIsOn(true);
    Press("DeleteButton");
    ASSERT_TRUE(WaitStored([](const Json& v) { return !v.contains("n3") && !v.contains("n1"); }));
    EXPECT_EQ(values.back(), (Json{{"n2", Note("B", 0)}}));
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"n2"}));
    EXPECT_FALSE(Row(1)->toggle->isOn());
    EXPECT_FALSE(inbox->noContent->activeSelf());

    Press("List/Row1/DeleteButton");
    ASSERT_TRUE(WaitStored([](const Json& v) { return v.is_null(); }));
    EXPECT_TRUE(ShownKeys().empty());
    EXPECT_TRUE(inbox->noContent->activeSelf()) << "an empty inbox says so";
    EXPECT_EQ(inbox->unreadCount, 0);
    EXPECT_FALSE(badgeShown());
    EXPECT_TRUE(inbox->notifBell->activeSelf());
}

} // namespace
} // namespace starlume::inboxtest
