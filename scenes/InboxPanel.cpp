// The notifications inbox of the shell canvas: the bell with its unread badge (hidden until
// someone signs in) and the inbox panel it opens, with the selection buttons, ten reusable rows,
// the detail area of the opened notification and the empty-inbox notice.
#include <string>

#include "account/AccountNotifications.h"
#include "account/NotificationMessage.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

using Korvin::AccountNotifications;
using Korvin::NotificationMessage;
using namespace kit;

const sl::Color kButton{0.2f, 0.3f, 0.5f, 1};
const sl::Color kPanel{0.06f, 0.06f, 0.12f, 1};
const sl::Color kUnreadDot{0, 1, 1, 1};

sl::Button* SmallButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size, const std::string& label) {
    sl::Button* button = PushButton(scene, name, parent, at, size, label, kButton);
    button->gameObject()->GetComponentInChildren<sl::Text>()->fontSize = 14;
    return button;
}

// A selection box with its check mark, off.
sl::Toggle* SelectionBox(sl::Scene& scene, sl::GameObject* row, sl::Vector2 at) {
    sl::GameObject* go = Rect(scene, "Select", row, at, {30, 30});
    auto* box = go->AddComponent<sl::Toggle>();
    box->targetGraphic = Picture(go, {1, 1, 1, 0.25f}, true);
    sl::GameObject* check = Rect(scene, "Checkmark", go, {0, 0}, {20, 20});
    box->graphic = Picture(check, kUnreadDot, false);
    check->SetActive(false);
    return box;
}

// One row, 640 wide: box, read state, title and date, preview, then its read, unread and delete
// buttons. A click on the row itself opens the notification.
NotificationMessage* BuildRow(sl::Scene& scene, sl::GameObject* list, int index) {
    sl::GameObject* go =
        Rect(scene, "Row" + std::to_string(index + 1), list, {0, 225.f - 50.f * static_cast<float>(index)}, {640, 46});
    auto* open = go->AddComponent<sl::Button>();
    open->targetGraphic = Picture(go, {1, 1, 1, 0.05f}, true);
    auto* row = go->AddComponent<NotificationMessage>();
    OnClick(open, row, &NotificationMessage::OnClick);

    sl::GameObject* highlight = Rect(scene, "ReadBG", go, {0, 0}, {640, 46});
    Picture(highlight, {0, 1, 1, 0.18f}, false);
    highlight->SetActive(false);
    row->readBG = highlight;

    row->toggle = SelectionBox(scene, go, {-300, 0});
    sl::GameObject* unread = Rect(scene, "UnreadIcon", go, {-268, 0}, {12, 12});
    Picture(unread, kUnreadDot, false)->sprite = "ui/circle";
    sl::GameObject* read = Rect(scene, "ReadIcon", go, {-268, 0}, {12, 12});
    Picture(read, sl::Color::Gray(), false)->sprite = "ui/circle";
    row->unreadIcon = unread;
    row->readIcon = read;
    row->SetIsRead(false);

    row->titleText = Label(scene, "Title", go, {-160, 9}, {190, 22}, "", 17, sl::TextAnchor::MiddleLeft);
    row->titleText->bold = true;
    row->titleText->wrap = false;
    row->dateText = Label(scene, "Date", go, {-160, -12}, {190, 18}, "", 13, sl::TextAnchor::MiddleLeft);
    row->dateText->color = sl::Color::Gray();
    row->bodyText = Label(scene, "Preview", go, {35, 0}, {190, 40}, "", 15, sl::TextAnchor::MiddleLeft);
    row->bodyText->wrap = false;

    OnClick(SmallButton(scene, "ReadButton", go, {164, 0}, {50, 34}, "Read"), row, &NotificationMessage::OnRead);
    OnClick(SmallButton(scene, "UnreadButton", go, {224, 0}, {64, 34}, "Unread"), row, &NotificationMessage::OnUnread);
    OnClick(SmallButton(scene, "DeleteButton", go, {290, 0}, {60, 34}, "Delete"), row, &NotificationMessage::OnDelete);
    go->SetActive(false);
    return row;
}

void BuildHeader(sl::Scene& scene, sl::GameObject* panel, AccountNotifications* inbox) {
    Label(scene, "Heading", panel, {-390, 265}, {200, 46}, "Notifications", 26, sl::TextAnchor::MiddleLeft);
    struct Action {
        const char* name;
        const char* label;
        float x, width;
        void (AccountNotifications::*handler)();
    };
    const Action actions[] = {{"SelectAllButton", "Select all", -190, 150, &AccountNotifications::SetAll},
                              {"ReadButton", "Read", -50, 110, &AccountNotifications::SetRead},
                              {"UnreadButton", "Unread", 70, 110, &AccountNotifications::SetUnread},
                              {"DeleteButton", "Delete", 190, 110, &AccountNotifications::SetDelete},
                              {"CloseButton", "Close", 420, 120, &AccountNotifications::OnCloseNotificatinosPanel}};
    for (const Action& a : actions)
        OnClick(PushButton(scene, a.name, panel, {a.x, 265}, {a.width, 46}, a.label, kButton), inbox,
                [handler = a.handler](AccountNotifications& n) { (n.*handler)(); });
}

void BuildDetail(sl::Scene& scene, sl::GameObject* panel, AccountNotifications* inbox) {
    sl::GameObject* detail = Rect(scene, "Detail", panel, {330, -20}, {320, 500});
    Picture(detail, {1, 1, 1, 0.06f}, false);
    inbox->titleText = Label(scene, "DetailTitle", detail, {0, 215}, {300, 40}, "", 22, sl::TextAnchor::MiddleLeft);
    inbox->titleText->bold = true;
    inbox->dateText = Label(scene, "DetailDate", detail, {0, 180}, {300, 24}, "", 16, sl::TextAnchor::MiddleLeft);
    inbox->dateText->color = sl::Color::Gray();
    inbox->bodyText = Label(scene, "DetailBody", detail, {0, -30}, {300, 380}, "", 18, sl::TextAnchor::UpperLeft);
}

} // namespace

void BuildNotificationsInbox(sl::Scene& scene, sl::GameObject* canvas) {
    // The panel has a canvas of its own above the shell's and the card scene's, below the dialogs.
    sl::GameObject* panelCanvas = kit::RootCanvas(scene, "InboxCanvas", 25);
    // Always active, so the inbox takes changes while its bell and panel are hidden.
    sl::GameObject* root = Rect(scene, "NotificationsInbox", canvas, {0, 0}, {1280, 720});
    auto* inbox = root->AddComponent<AccountNotifications>();

    sl::Button* bell = PushButton(scene, "NotificationBell", root, {420, 320}, {64, 56}, "Inbox", kButton);
    bell->gameObject()->GetComponentInChildren<sl::Text>()->fontSize = 15;
    OnClick(bell, inbox, &AccountNotifications::OnOpenNotificatinosPanel);
    sl::GameObject* badge = Rect(scene, "NotifCircle", bell->gameObject(), {26, 22}, {28, 28});
    Picture(badge, sl::Color::Red(), false)->sprite = "ui/circle";
    inbox->notifCountText = Caption(scene, badge, "0", 16);
    badge->SetActive(false);
    bell->gameObject()->SetActive(false);
    inbox->notifBell = bell->gameObject();
    inbox->notifCircle = badge;

    sl::GameObject* panel = Rect(scene, "NotificationPanel", panelCanvas, {0, 0}, {1000, 600});
    Picture(panel, kPanel, true);
    inbox->notificationPanel = panel;
    BuildHeader(scene, panel, inbox);

    sl::GameObject* list = Rect(scene, "List", panel, {-160, -20}, {640, 500});
    for (int i = 0; i < AccountNotifications::kShownMessages; ++i) {
        NotificationMessage* row = BuildRow(scene, list, i);
        inbox->messagePrefabs.emplace_back(row);
        inbox->toggles.push_back(row->toggle);
    }
    sl::GameObject* empty = Rect(scene, "NoContent", list, {0, 0}, {640, 60});
    Caption(scene, empty, "No notifications yet", 22);
    inbox->noContent = empty;

    BuildDetail(scene, panel, inbox);
    panel->SetActive(false);
}

} // namespace starlume
