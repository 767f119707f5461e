#pragma once
// The unread-count badge of the menu and of the inbox bell: shown with a punch and the count for a
// positive number, hidden for "Null", 0, negative numbers and anything that is not a number.
#include <string>

namespace sl {
class GameObject;
class Text;
} // namespace sl

namespace starlume::shell {

bool MeansUnread(const std::string& count);
void ShowUnreadBadge(sl::GameObject* badge, sl::Text* countText, const std::string& count);

} // namespace starlume::shell
