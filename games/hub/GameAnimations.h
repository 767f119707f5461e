#pragma once
// The games' named animations ("LetterOptionCorrect", "IrisWrong", ...) made as tweens: each name
// plays a pop, a shake or a pulse on the object, and the object's animator (when it has one)
// enters the state of that name, so scripts and tests can see what played. The returned tween
// is the motion's last part, for an OnComplete that must run once it has played.
#include <string_view>

#include "engine/tween/Tween.h"

namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume::games {

sl::TweenPtr PlayAnimation(sl::GameObject* go, std::string_view name);

// The motions themselves.
sl::TweenPtr Pop(sl::Transform* t, float peak, float up, float down);
sl::TweenPtr Shake(sl::Transform* t);
// Scale 1.2 then 1, twice, 0.08 s each step.
sl::TweenPtr PulseTwice(sl::Transform* t);

// The 50 ms buzz of a wrong move.
void VibrateShort();

} // namespace starlume::games
