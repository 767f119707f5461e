#pragma once
// The button of a game scene that goes back to the game hub.
#include "engine/core/Component.h"

namespace starlume::games {

class backSceneTest : public sl::Behaviour {
    SL_COMPONENT(backSceneTest, sl::Behaviour)
public:
    void backGameSelect();
};

} // namespace starlume::games
