#include "shell/UnreadBadge.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace starlume::shell {

bool MeansUnread(const std::string& count) {
    int value = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), value);
    return ec == std::errc() && end == count.data() + count.size() && value > 0;
}

void ShowUnreadBadge(sl::GameObject* badge, sl::Text* countText, const std::string& count) {
    if (!badge) return;
    if (!MeansUnread(count)) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    sl::Transform* t = badge->transform();
    sl::tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    sl::tween::PunchScale(t, {1.3f, 1.3f, 1.3f}, 0.3f, 10, 1);
    if (countText) countText->text = count;
}

} // namespace starlume::shell
