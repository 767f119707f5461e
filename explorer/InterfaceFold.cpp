#include "explorer/InterfaceFold.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "shell/ArvrManager.h"

namespace starlume {

void FoldExplorerInterface(const std::vector<sl::Ref<sl::GameObject>>& dials, sl::Transform* leftColumn,
                           sl::Transform* bottomRow, bool folded) {
    const float m = folded ? 0.f : 1.f;
    for (const auto& dial : dials)
        if (dial) sl::tween::Scale(dial->transform(), m, 0.2f)->SetEase(sl::Ease::Linear);
    if (leftColumn) {
        const sl::Vector3 s = leftColumn->localScale();
        sl::tween::Scale(leftColumn, sl::Vector3{m, s.y, s.z}, 0.2f)->SetEase(sl::Ease::Linear);
    }
    if (bottomRow) {
        const sl::Vector3 s = bottomRow->localScale();
        sl::tween::Scale(bottomRow, sl::Vector3{s.x, m, s.z}, 0.2f)->SetEase(sl::Ease::Linear);
    }
    if (ArvrManager* switcher = ArvrManager::instance())
        if (sl::GameObject* buttons = switcher->nonArButtons.get())
            if (auto* group = buttons->GetComponent<sl::CanvasGroup>()) {
                group->alpha = m;
                group->interactable = group->blocksRaycasts = !folded;
            }
}

} // namespace starlume
