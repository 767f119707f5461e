// The notifications inbox of the shell canvas: the bell with its unread badge (hidden until
// someone signs in) and the inbox panel it opens, with the selection buttons, ten reusable rows,
// the detail area of the opened notification and the empty-inbox notice.
#include <string>

#include "account/AccountNotifications.h"
#include "account/NotificationMessage.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using Korvin::AccountNotifications;
using Korvin::NotificationMessage;
using namespace kit;

const sl::Color kUnreadDot{0, 1, 1, 1};
constexpr float kRowHeight = 52;

// A selection box with its check mark, off.
sl::Toggle* SelectionBox(sl::Scene& scene, sl::GameObject* row) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, "Select", row, {0, 0}, {28, 28});
    Pin(go, Edge::Left, {style.space.s, 0});
    auto* box = go->AddComponent<sl::Toggle>();
    box->targetGraphic = RoundedPicture(go, style.palette.field.WithAlpha(0.25f), 6, true);
    box->stateColors = style.states;
    sl::Text* check = IconGlyph(scene, go, icons::kCheck, style.type.label);
    check->color = kUnreadDot;
    box->graphic = check;
    check->gameObject()->SetActive(false);
    return box;
}

sl::Button* RowAction(sl::Scene& scene, const char* name, sl::GameObject* row, float fromRight, const char* icon) {
    const Style& style = TheStyle();
    sl::Button* b = IconButton(scene, name, row, {0, 0}, icon, style.palette.surfaceRaised);
    b->gameObject()->rectTransform()->SetSizeDelta({36, 36});
    b->gameObject()->GetComponent<sl::Image>()->sliceBorder = 18;
    b->gameObject()->GetComponentInChildren<sl::Text>()->fontSize = style.type.label;
    Pin(b->gameObject(), Edge::Right, {-fromRight, 0});
    return b;
}

// One row across the list: box, read state, title and date, preview, then its read, unread and
// delete buttons. A click on the row itself opens the notification.
NotificationMessage* BuildRow(sl::Scene& scene, sl::GameObject* list, int index) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, "Row" + std::to_string(index + 1), list);
    Span(go, Edge::Top, 0, kRowHeight - 4, -static_cast<float>(index) * kRowHeight);
    auto* open = go->AddComponent<sl::Button>();
    open->targetGraphic = RoundedPicture(go, {1, 1, 1, 0.05f}, style.controlRadius, true);
    open->stateColors = style.states;
    auto* row = go->AddComponent<NotificationMessage>();
    OnClick(open, row, &NotificationMessage::OnClick);

    sl::GameObject* highlight = Rect(scene, "ReadBG", go);
    Fill(highlight);
    RoundedPicture(highlight, {0, 1, 1, 0.16f}, style.controlRadius, false);
    highlight->SetActive(false);
    row->readBG = highlight;

    row->toggle = SelectionBox(scene, go);
    sl::GameObject* unread = Rect(scene, "UnreadIcon", go, {0, 0}, {10, 10});
    Pin(unread, Edge::Left, {46, 0});
    Picture(unread, kUnreadDot, false)->sprite = "builtin:circle";
    sl::GameObject* read = Rect(scene, "ReadIcon", go, {0, 0}, {10, 10});
    Pin(read, Edge::Left, {46, 0});
    Picture(read, sl::Color::Gray(), false)->sprite = "builtin:circle";
    row->unreadIcon = unread;
    row->readIcon = read;
    row->SetIsRead(false);

    // Title and date on the left half of the text area, the preview on the right half.
    sl::GameObject* texts = Rect(scene, "Texts", go);
    Fill(texts, 64, 0, 3 * 42 + style.space.s, 0);
    row->titleText = Words(Rect(scene, "Title", texts), "", style.type.label, sl::TextAnchor::MiddleLeft);
    row->titleText->bold = true;
    row->titleText->wrap = false;
    sl::RectTransform* title = row->titleText->gameObject()->rectTransform();
    title->SetAnchors({0, 0.5f}, {0.45f, 1});
    title->SetSizeDelta({-style.space.s, 0});
    row->dateText = Words(Rect(scene, "Date", texts), "", style.type.caption - 2, sl::TextAnchor::MiddleLeft);
    row->dateText->color = style.palette.inkMuted;
    sl::RectTransform* date = row->dateText->gameObject()->rectTransform();
    date->SetAnchors({0, 0}, {0.45f, 0.5f});
    date->SetSizeDelta({-style.space.s, 0});
    row->bodyText = Words(Rect(scene, "Preview", texts), "", style.type.caption, sl::TextAnchor::MiddleLeft);
    row->bodyText->wrap = false;
    row->bodyText->color = style.palette.inkMuted;
    sl::RectTransform* preview = row->bodyText->gameObject()->rectTransform();
    preview->SetAnchors({0.45f, 0}, {1, 1});
    preview->SetSizeDelta({0, 0});
    // A clip for each text, so a long title or preview ends at its column.
    for (sl::RectTransform* r : {title, date, preview}) r->gameObject()->AddComponent<sl::RectMask2D>();

    OnClick(RowAction(scene, "ReadButton", go, style.space.s + 84, icons::kEnvelopeOpen), row,
            &NotificationMessage::OnRead);
    OnClick(RowAction(scene, "UnreadButton", go, style.space.s + 42, icons::kEnvelope), row,
            &NotificationMessage::OnUnread);
    OnClick(RowAction(scene, "DeleteButton", go, style.space.s, icons::kTrash), row, &NotificationMessage::OnDelete);
    go->SetActive(false);
    return row;
}

void BuildHeader(sl::Scene& scene, sl::GameObject* panel, AccountNotifications* inbox) {
    const Style& style = TheStyle();
    sl::Text* heading = Words(Rect(scene, "Heading", panel, {0, 0}, {220, 48}), "Notifications", style.type.heading,
                              sl::TextAnchor::MiddleLeft);
    heading->bold = true;
    Pin(heading->gameObject(), Edge::TopLeft, {style.space.l, -style.space.m});
    struct Action {
        const char* name;
        const char* icon;
        const char* label;
        float width;
        void (AccountNotifications::*handler)();
    };
    const Action actions[] = {
        {"SelectAllButton", icons::kCheck, "Select all", 136, &AccountNotifications::SetAll},
        {"ReadButton", icons::kEnvelopeOpen, "Read", 104, &AccountNotifications::SetRead},
        {"UnreadButton", icons::kEnvelope, "Unread", 116, &AccountNotifications::SetUnread},
        {"DeleteButton", icons::kTrash, "Delete", 112, &AccountNotifications::SetDelete},
    };
    float x = 240;
    for (const Action& a : actions) {
        sl::Button* b =
            IconLabelButton(scene, a.name, panel, {0, 0}, {a.width, 44}, a.icon, a.label, style.palette.surfaceRaised);
        Pin(b->gameObject(), Edge::TopLeft, {x, -style.space.m - 2});
        x += a.width + style.space.s;
        OnClick(b, inbox, [handler = a.handler](AccountNotifications& n) { (n.*handler)(); });
    }
    sl::Button* close =
        IconLabelButton(scene, "CloseButton", panel, {0, 0}, {112, 44}, icons::kClose, "Close", style.palette.accent);
    Pin(close->gameObject(), Edge::TopRight, {-style.space.l, -style.space.m - 2});
    OnClick(close, inbox, &AccountNotifications::OnCloseNotificatinosPanel);
}

void BuildDetail(sl::Scene& scene, sl::GameObject* panel, AccountNotifications* inbox) {
    const Style& style = TheStyle();
    sl::GameObject* detail = Rect(scene, "Detail", panel);
    detail->rectTransform()->SetAnchors({0.62f, 0}, {1, 1});
    detail->rectTransform()->SetSizeDelta({-style.space.l, -(80 + style.space.l)});
    detail->rectTransform()->SetAnchoredPosition({-style.space.l * 0.5f, -(80 - style.space.l) * 0.5f});
    RoundedPicture(detail, {1, 1, 1, 0.05f}, style.controlRadius, false);
    sl::GameObject* page = Rect(scene, "Page", detail);
    Fill(page, style.space.m, style.space.m, style.space.m, style.space.m);
    Stack(page, style.space.s);
    inbox->titleText = Paragraph(scene, "DetailTitle", page, "", style.type.heading);
    inbox->titleText->bold = true;
    inbox->dateText = Paragraph(scene, "DetailDate", page, "", style.type.caption);
    inbox->dateText->color = style.palette.inkMuted;
    inbox->bodyText = Paragraph(scene, "DetailBody", page, "", style.type.body);
}

} // namespace

void BuildNotificationsInbox(sl::Scene& scene, sl::GameObject* canvas) {
    const Style& style = TheStyle();
    // The panel has a canvas of its own above the shell's and the card scene's, below the dialogs.
    sl::GameObject* panelCanvas = kit::RootCanvas(scene, "InboxCanvas", 25);
    // Always active, so the inbox takes changes while its bell and panel are hidden.
    sl::GameObject* root = Rect(scene, "NotificationsInbox", canvas);
    Fill(root);
    auto* inbox = root->AddComponent<AccountNotifications>();

    sl::Button* bell = IconButton(scene, "NotificationBell", root, {0, 0}, icons::kBell, style.palette.surfaceRaised);
    const float step = style.iconButton + style.space.s;
    Pin(bell->gameObject(), Edge::TopRight, {-(16 + 2 * step), -12});
    OnClick(bell, inbox, &AccountNotifications::OnOpenNotificatinosPanel);
    sl::GameObject* badge = Rect(scene, "NotifCircle", bell->gameObject(), {0, 0}, {24, 24});
    Pin(badge, Edge::TopRight, {6, 6});
    Picture(badge, style.palette.danger, false)->sprite = "builtin:circle";
    inbox->notifCountText = Caption(scene, badge, "0", style.type.caption);
    inbox->notifCountText->gameObject()->rectTransform()->SetSizeDelta({0, 0});
    badge->SetActive(false);
    bell->gameObject()->SetActive(false);
    inbox->notifBell = bell->gameObject();
    inbox->notifCircle = badge;

    sl::GameObject* panel = Rect(scene, "NotificationPanel", panelCanvas);
    Fill(panel, style.space.l, style.space.l, style.space.l, 72);
    RoundedPicture(panel, style.palette.surface.WithAlpha(1), style.panelRadius, true, true);
    inbox->notificationPanel = panel;
    BuildHeader(scene, panel, inbox);

    sl::GameObject* list = Rect(scene, "List", panel);
    list->rectTransform()->SetAnchors({0, 0}, {0.62f, 1});
    list->rectTransform()->SetSizeDelta({-style.space.l * 1.5f, -(80 + style.space.l)});
    list->rectTransform()->SetAnchoredPosition({style.space.l * 0.75f, -(80 - style.space.l) * 0.5f});
    list->AddComponent<sl::RectMask2D>(); // rows past the panel's height are not shown
    for (int i = 0; i < AccountNotifications::kShownMessages; ++i) {
        NotificationMessage* row = BuildRow(scene, list, i);
        inbox->messagePrefabs.emplace_back(row);
        inbox->toggles.push_back(row->toggle);
    }
    sl::GameObject* empty = Rect(scene, "NoContent", list);
    Span(empty, Edge::Top, 0, 60);
    Caption(scene, empty, "No notifications yet", style.type.body)->color = style.palette.inkMuted;
    inbox->noContent = empty;

    BuildDetail(scene, panel, inbox);
    panel->SetActive(false);
}

} // namespace starlume
