#pragma once
// One row of the notifications inbox: a reusable slot that shows one notification's title, date,
// a one-line preview of its body and whether it was read, with a selection box and buttons to
// open, mark and delete it. The inbox fills and clears the slots on every redraw.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Text;
class Toggle;
} // namespace sl

namespace starlume::hosted {
class DataSnapshot;
} // namespace starlume::hosted

namespace starlume::Korvin {

class NotificationMessage : public sl::Behaviour {
    SL_COMPONENT(NotificationMessage, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> readIcon;
    sl::Ref<sl::GameObject> unreadIcon;
    // Highlight of the opened row.
    sl::Ref<sl::GameObject> readBG;
    sl::Ref<sl::Toggle> toggle;
    sl::Ref<sl::Text> titleText;
    sl::Ref<sl::Text> dateText;
    // Shows a one-line preview; bodyString keeps the whole body for the detail area.
    sl::Ref<sl::Text> bodyText;
    std::string key;
    std::string bodyString;
    // The whole title; the row shows it shortened.
    std::string titleString;

    bool isRead() const { return isRead_; }
    // Shows the read icon and hides the unread one, or the reverse.
    void SetIsRead(bool read);

    // Fills the row from one notification of the inbox. A notification with a missing key or a
    // value of the wrong type is shown with what it has (unread when "is_read" is unusable); the
    // return value then says what was wrong, and is empty otherwise.
    std::string Fill(const hosted::DataSnapshot& notification);
    // Empties the row, so a hidden slot never names a notification.
    void Clear();

    // The buttons of the row.
    void OnClick();
    void OnRead();
    void OnUnread();
    void OnDelete();

    void Inspect(sl::Inspector& in) override;

private:
    void SetTexts(std::string_view title, std::string_view date, std::string body);
    bool isRead_ = false;
};

// The first line of `text`, cut to `length` characters, with an ellipsis when anything was left
// out: what fits a row (24 characters of the body, 18 of the title in bold).
std::string OneLinePreview(std::string_view text, std::size_t length);
inline std::string BodyPreview(std::string_view body) { return OneLinePreview(body, 24); }
inline std::string TitlePreview(std::string_view title) { return OneLinePreview(title, 18); }

} // namespace starlume::Korvin
