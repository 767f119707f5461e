#pragma once
// An expandable info panel of the orbit-info list, one per planet: collapsed it shows only its
// header, expanded also its details object.
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class OrbitInfoPanel : public sl::Behaviour {
    SL_COMPONENT(OrbitInfoPanel, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> details;
    bool isExpanded = false;

    void OnExpand();
    void OnCollapse();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
