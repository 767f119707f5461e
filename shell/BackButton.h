#pragma once
// Marks a button that the back key can press: enabled, it goes on the back stack.
#include "engine/core/Component.h"

namespace starlume {

class BackButton : public sl::Behaviour {
    SL_COMPONENT(BackButton, sl::Behaviour)
public:
    static constexpr const char* kBurgerName = "Burger button";

    void OnEnable() override;
    // Called by the button itself (and by the back key).
    void OnClick();
};

} // namespace starlume
