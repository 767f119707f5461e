#pragma once
// A collapsible panel: its height tweens between a collapsed and an expanded value.
#include "engine/core/Component.h"

namespace sl {
class Image;
class RectTransform;
} // namespace sl

namespace starlume {

class MainMenuExpandCollapse : public sl::Behaviour {
    SL_COMPONENT(MainMenuExpandCollapse, sl::Behaviour)
public:
    static constexpr float kDuration = 0.2f;

    float initHeight = 0;
    // 0 takes the panel's own height when it starts.
    float expHeight = 0;
    float width = 0;
    sl::Ref<sl::Image> blackOverlay;
    sl::Ref<sl::RectTransform> rect;
    bool isExpanded = false;

    void Start() override;
    void OnExpand();
    void OnCollapse();
    void OnChangeSize();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
