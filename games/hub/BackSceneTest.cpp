/*
 * Hands the button's press to BackToHub, passing this component along.
 */
#include "games/hub/BackSceneTest.h"

#include "games/hub/GameSceneSwitch.h"

namespace starlume::games {

void backSceneTest::backGameSelect() { BackToHub(this); }

} // namespace starlume::games
