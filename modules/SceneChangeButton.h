#pragma once
// A tab of the download menu: it shows its group of module buttons alone.
#include "engine/core/Component.h"

namespace starlume {

class SceneChangeButton : public sl::Behaviour {
    SL_COMPONENT(SceneChangeButton, sl::Behaviour)
public:
    int bundleGroupIndex = 0;
    void PopUpBundleGroup();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
