#include "account/AccountNotifications.h"

#include <algorithm>
#include <map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"
#include "platform/hosted/HostedServices.h"
#include "shell/MainMenu.h"
#include "shell/UnreadBadge.h"

namespace starlume::Korvin {
namespace {

AccountNotifications*& Slot() { return sl::WorldLocal<AccountNotifications, AccountNotifications*>(); }

// Float steps of the physics clock may leave a crumb above 0 where the pause really is over.
constexpr float kCoolDownDone = 1e-4f;

// The signed-in user's inbox; nothing, and a log line, when nobody is signed in.
std::optional<hosted::DatabaseReference> UserInbox(const char* what) {
    hosted::HostedServices& services = hosted::HostedServices::Shared();
    const auto user = services.auth().currentUser();
    if (!user) {
        sl::log::Warn("Notifications: nobody is signed in, {} skipped", what);
        return std::nullopt;
    }
    return services.database().Reference("notifications").Child(user->uid);
}

// Writes are not awaited; a failed one leaves the inbox as it was and is only logged.
void LogFailure(const hosted::TaskPtr<hosted::NoResult>& write, const char* what) {
    write->ContinueWith([what](const hosted::Task<hosted::NoResult>& done) {
        if (done.isFailed())
            sl::log::Warn("Notifications: {} failed: {} {}", what, done.error().code, done.error().message);
    });
}

} // namespace

AccountNotifications* AccountNotifications::instance() { return Slot(); }

sl::Event<std::string>& AccountNotifications::MyNotifCountDelegate() { return MainMenu::NotificationCountChanged(); }

void AccountNotifications::Awake() { Slot() = this; }

void AccountNotifications::Start() {
    if (sl::GameObject* badge = notifCircle.get()) badge->SetActive(false);
    sl::Ref<AccountNotifications> self = this;
    countChanges_ = MyNotifCountDelegate().Connect([self](std::string text) {
        if (AccountNotifications* inbox = self.get()) inbox->SetNotifCount(text);
    });
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get()) t->SetIsOn(false);
}

void AccountNotifications::OnDestroy() {
    countChanges_.Disconnect();
    if (Slot() == this) Slot() = nullptr;
}

void AccountNotifications::FixedUpdate() {
    if (coolDown <= 0) return;
    coolDown -= sl::World::Get().time.deltaTime;
    if (coolDown > kCoolDownDone) return;
    coolDown = 0;
    if (pending_) {
        hosted::DataSnapshot newest = std::move(*pending_);
        pending_.reset();
        Redraw(newest);
    }
}

void AccountNotifications::SetMessages(const hosted::DataSnapshot& snapshot) {
    if (coolDown > 0) {
        pending_ = snapshot; // only the newest held change matters
        return;
    }
    Redraw(snapshot);
}

void AccountNotifications::Redraw(const hosted::DataSnapshot& snapshot) {
    coolDown = kCoolDownSeconds;
    unreadCount = 0;
    // A selected box follows its notification when the rows shift, so an action never hits a
    // notification the user did not pick.
    std::vector<std::string> selected;
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get(); t && t->isOn())
            if (NotificationMessage* row = RowOf(t); row && !row->key.empty()) selected.push_back(row->key);
    if (sl::GameObject* notice = noContent.get()) notice->SetActive(false);
    for (auto& row : messagePrefabs)
        if (row) row->gameObject()->SetActive(false);

    const nlohmann::json& value = snapshot.value();
    if (!value.is_null() && !value.is_object() && !value.is_array())
        sl::log::Warn("Notifications: the inbox {} holds a {}, not notifications", snapshot.key(), value.type_name());
    const std::vector<hosted::DataSnapshot> children = snapshot.children();
    auto next = children.rbegin(); // highest keys, the newest, first
    int shown = 0;
    for (auto& ref : messagePrefabs) {
        NotificationMessage* row = ref.get();
        if (!row) continue;
        if (shown < kShownMessages && next != children.rend()) {
            const std::string problems = row->Fill(*next);
            if (!problems.empty())
                sl::log::Warn("Notifications: notification {} is malformed: {}", next->key(), problems);
            if (!row->isRead()) ++unreadCount;
            row->gameObject()->SetActive(true);
            ++next;
            ++shown;
        } else {
            row->Clear();
        }
        if (sl::GameObject* highlight = row->readBG.get())
            highlight->SetActive(!row->key.empty() && row->key == openedKey_);
    }
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get()) {
            const NotificationMessage* row = RowOf(t);
            t->SetIsOn(row && !row->key.empty() &&
                       std::find(selected.begin(), selected.end(), row->key) != selected.end());
        }
    if (shown == 0)
        if (sl::GameObject* notice = noContent.get()) notice->SetActive(true);
    MyNotifCountDelegate().Raise(std::to_string(unreadCount));
}

void AccountNotifications::Clear() {
    pending_.reset();
    coolDown = 0;
    unreadCount = 0;
    CloseMessage();
    for (auto& ref : messagePrefabs)
        if (NotificationMessage* row = ref.get()) {
            row->Clear();
            row->gameObject()->SetActive(false);
        }
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get()) t->SetIsOn(false);
    if (sl::GameObject* notice = noContent.get()) notice->SetActive(true);
    OnCloseNotificatinosPanel();
}

void AccountNotifications::SetNotifCount(const std::string& text) {
    if (text == "Null") {
        if (sl::GameObject* bell = notifBell.get()) bell->SetActive(false);
        return;
    }
    if (sl::GameObject* bell = notifBell.get()) bell->SetActive(true);
    shell::ShowUnreadBadge(notifCircle.get(), notifCountText.get(), text);
}

void AccountNotifications::OnOpenNotificatinosPanel() {
    if (sl::GameObject* panel = notificationPanel.get()) panel->SetActive(true);
}

void AccountNotifications::OnCloseNotificatinosPanel() {
    if (sl::GameObject* panel = notificationPanel.get()) panel->SetActive(false);
}

void AccountNotifications::SetAll() {
    bool anyOff = false;
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get(); t && !t->isOn()) anyOff = true;
    for (auto& box : toggles)
        if (sl::Toggle* t = box.get()) t->SetIsOn(anyOff);
}

void AccountNotifications::SetRead() { UpdateSelected(false, 1); }

void AccountNotifications::SetUnread() { UpdateSelected(false, 0); }

void AccountNotifications::SetDelete() {
    CloseMessage();
    UpdateSelected(true, 0);
}

void AccountNotifications::UpdateSelected(bool remove, int flag) {
    std::map<std::string, nlohmann::json> update;
    for (auto& box : toggles) {
        sl::Toggle* t = box.get();
        if (!t || !t->isOn()) continue;
        if (NotificationMessage* row = RowOf(t); row && !row->key.empty()) {
            if (remove) update[row->key] = nullptr;
            else update[row->key + "/is_read"] = flag;
        }
        t->SetIsOn(false);
    }
    if (update.empty()) return;
    const char* what = remove ? "deleting the selected notifications" : "marking the selected notifications";
    if (auto inbox = UserInbox(what)) LogFailure(inbox->UpdateChildren(update), what);
}

void AccountNotifications::SetBodyText(const std::string& body, const std::string& title, const std::string& date) {
    if (sl::Text* t = bodyText.get()) t->text = body;
    if (sl::Text* t = titleText.get()) t->text = title;
    if (sl::Text* t = dateText.get()) t->text = date;
}

void AccountNotifications::CloseMessage() {
    SetBodyText("", "", "");
    OnCollapseMessages(nullptr);
}

void AccountNotifications::OnCollapseMessages(NotificationMessage* opened) {
    openedKey_ = opened ? opened->key : std::string();
    for (auto& ref : messagePrefabs)
        if (NotificationMessage* row = ref.get(); row && row != opened)
            if (sl::GameObject* highlight = row->readBG.get()) highlight->SetActive(false);
}

void AccountNotifications::SetReadMessage(const std::string& key) { SetFlag(key, 1); }

void AccountNotifications::SetUnreadMessage(const std::string& key) { SetFlag(key, 0); }

void AccountNotifications::SetFlag(const std::string& key, int flag) {
    if (key.empty()) return; // an empty row; the inbox itself must never be written
    const char* what = flag ? "marking a notification read" : "marking a notification unread";
    if (auto inbox = UserInbox(what)) LogFailure(inbox->Child(key).Child("is_read").SetValue(flag), what);
}

void AccountNotifications::DeleteMessage(const std::string& key) {
    if (key.empty()) return; // removing "" would remove the whole inbox
    const char* what = "deleting a notification";
    if (auto inbox = UserInbox(what)) LogFailure(inbox->Child(key).RemoveValue(), what);
}

NotificationMessage* AccountNotifications::RowOf(const sl::Toggle* box) const {
    const sl::Transform* parent = box->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<NotificationMessage>() : nullptr;
}

void AccountNotifications::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, bodyText, titleText, dateText, coolDown, toggles, messagePrefabs, notifBell, notificationPanel,
              notifCircle, notifCountText, noContent, unreadCount);
}

} // namespace starlume::Korvin
