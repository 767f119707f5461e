#pragma once
// The notifications inbox of the signed-in user. The account manager hands it every new value of
// "notifications"/<user id>; it shows the ten newest notifications (highest keys first) in its
// rows, counts the unread ones for the bell's badge and the side menu's, and writes the user's
// reads, marks and deletions back to the inbox without waiting for them: each write comes back
// as a new value and redraws the rows.
//
// Redraws are paced: after one, changes arriving within `coolDown` are held, and the newest of
// them is drawn in the physics step where the pause ends, so the rows always catch up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/NotificationMessage.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/hosted/DataSnapshot.h"

namespace sl {
class GameObject;
class Text;
class Toggle;
} // namespace sl

namespace starlume::Korvin {

class AccountNotifications : public sl::Behaviour {
    SL_COMPONENT(AccountNotifications, sl::Behaviour)
public:
    // The latest one awake; cleared on destroy.
    static AccountNotifications* instance();
    // The unread count as text, or "Null" when signed out. The same event as
    // MainMenu::NotificationCountChanged(), so the side menu's badge follows it too.
    static sl::Event<std::string>& MyNotifCountDelegate();

    static constexpr int kShownMessages = 10;
    static constexpr float kCoolDownSeconds = 0.5f;

    // The detail area of the opened notification.
    sl::Ref<sl::Text> bodyText, titleText, dateText;
    // Time left in which further changes are held back.
    float coolDown = 0;
    // One selection box per row; each box's parent carries the row's NotificationMessage.
    std::vector<sl::Ref<sl::Toggle>> toggles;
    std::vector<sl::Ref<NotificationMessage>> messagePrefabs;
    // Shown while someone is signed in.
    sl::Ref<sl::GameObject> notifBell;
    sl::Ref<sl::GameObject> notificationPanel;
    // Unread badge on the bell.
    sl::Ref<sl::GameObject> notifCircle;
    sl::Ref<sl::Text> notifCountText;
    // The empty-inbox notice.
    sl::Ref<sl::GameObject> noContent;
    // Unread notifications among the rows.
    std::int32_t unreadCount = 0;

    // A new value of the user's inbox.
    void SetMessages(const hosted::DataSnapshot& snapshot);
    // Nobody is signed in any more: no rows, nothing held back, the detail area and the panel
    // closed, so nothing of the last user's inbox stays on the screen.
    void Clear();
    // "Null" hides the bell; a count above 0 shows and punches the badge, 0 hides it.
    void SetNotifCount(const std::string& text);

    void OnOpenNotificatinosPanel();
    void OnCloseNotificatinosPanel();
    // Switches every selection box on, or all off when they all were on.
    void SetAll();
    // Mark, or delete, the notifications of the selected rows in one update each.
    void SetRead();
    void SetUnread();
    void SetDelete();

    void SetBodyText(const std::string& body, const std::string& title, const std::string& date);
    // Empties the detail area and drops the highlight of the opened row.
    void CloseMessage();
    // Hides the highlight of every row but `opened`, which becomes the opened notification.
    void OnCollapseMessages(NotificationMessage* opened);
    void SetReadMessage(const std::string& key);
    void SetUnreadMessage(const std::string& key);
    void DeleteMessage(const std::string& key);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Redraw(const hosted::DataSnapshot& snapshot);
    void SetFlag(const std::string& key, int flag);
    void UpdateSelected(bool remove, int flag);
    NotificationMessage* RowOf(const sl::Toggle* box) const;

    std::optional<hosted::DataSnapshot> pending_;
    // The notification shown in the detail area; its row keeps the highlight across redraws.
    std::string openedKey_;
    sl::Connection countChanges_;
};

} // namespace starlume::Korvin
