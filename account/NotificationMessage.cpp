#include "account/NotificationMessage.h"

#include <cstdint>

#include "account/AccountNotifications.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/hosted/DataSnapshot.h"

namespace starlume::Korvin {
namespace {

// Code points of a preview before it is cut.

// Reads a text field of a notification; a missing or non-text value gives "" and a problem.
std::string TextField(const nlohmann::json& notification, const char* name, std::string& problems) {
    auto found = notification.find(name);
    if (found != notification.end() && found->is_string()) return found->get<std::string>();
    problems += problems.empty() ? "" : ", ";
    problems +=
        found == notification.end() ? std::string("no \"") + name + "\"" : std::string("\"") + name + "\" is not text";
    return {};
}

// "is_read" must be the integer 0 or 1; anything else reads as unread and is a problem.
bool ReadFlag(const nlohmann::json& notification, std::string& problems) {
    auto found = notification.find("is_read");
    if (found != notification.end() && found->is_number_integer()) {
        const auto flag = found->get<std::int64_t>();
        if (flag == 0 || flag == 1) return flag == 1;
    }
    problems += problems.empty() ? "" : ", ";
    problems += found == notification.end() ? "no \"is_read\"" : "\"is_read\" is not 0 or 1";
    return false;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string OneLinePreview(std::string_view body, std::size_t length) {
    const std::size_t lineEnd = body.find_first_of("\r\n");
    std::string_view line = body.substr(0, lineEnd);
    bool cut = lineEnd != std::string_view::npos && body.find_first_not_of("\r\n", lineEnd) != std::string_view::npos;
    std::size_t codePoints = 0, at = 0;
    for (; at < line.size(); ++at) {
        if (IsContinuationByte(line[at])) continue;
        if (codePoints++ == length) break;
    }
    if (at < line.size()) {
        line = line.substr(0, at);
        cut = true;
    }
    std::string preview(line);
    if (cut) preview += "\u2026";
    return preview;
}

void NotificationMessage::SetIsRead(bool read) {
    isRead_ = read;
    if (sl::GameObject* icon = readIcon.get()) icon->SetActive(read);
    if (sl::GameObject* icon = unreadIcon.get()) icon->SetActive(!read);
}

std::string NotificationMessage::Fill(const hosted::DataSnapshot& notification) {
    key = notification.key();
    const nlohmann::json& value = notification.value();
    if (!value.is_object()) {
        SetTexts("", "", "");
        SetIsRead(false);
        return "is not an object";
    }
    std::string problems;
    std::string title = TextField(value, "title", problems);
    std::string date = TextField(value, "date_time", problems);
    std::string body = TextField(value, "message", problems);
    const bool read = ReadFlag(value, problems);
    SetTexts(title, date, std::move(body));
    SetIsRead(read);
    return problems;
}

void NotificationMessage::Clear() {
    key.clear();
    SetTexts("", "", "");
    SetIsRead(false);
}

void NotificationMessage::SetTexts(std::string_view title, std::string_view date, std::string body) {
    if (sl::Text* t = titleText.get()) t->text = TitlePreview(title);
    titleString = std::string(title);
    if (sl::Text* t = dateText.get()) t->text = date;
    if (sl::Text* t = bodyText.get()) t->text = BodyPreview(body);
    bodyString = std::move(body);
}

void NotificationMessage::OnClick() {
    AccountNotifications* inbox = AccountNotifications::instance();
    if (!inbox || key.empty()) return;
    inbox->SetBodyText(bodyString, titleString, dateText ? dateText->text : std::string());
    inbox->OnCollapseMessages(this);
    if (sl::GameObject* highlight = readBG.get()) highlight->SetActive(true);
    inbox->SetReadMessage(key);
}

void NotificationMessage::OnRead() {
    if (AccountNotifications* inbox = AccountNotifications::instance()) inbox->SetReadMessage(key);
}

void NotificationMessage::OnUnread() {
    if (AccountNotifications* inbox = AccountNotifications::instance()) inbox->SetUnreadMessage(key);
}

void NotificationMessage::OnDelete() {
    AccountNotifications* inbox = AccountNotifications::instance();
    if (!inbox || key.empty()) return;
    inbox->DeleteMessage(key);
    inbox->CloseMessage();
}

void NotificationMessage::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, readIcon, unreadIcon, readBG);
    in.Value("isRead", isRead_);
    SL_FIELDS(in, toggle, titleText, dateText, bodyText, key, bodyString, titleString);
}

} // namespace starlume::Korvin
