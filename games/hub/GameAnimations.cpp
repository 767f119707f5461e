/*
 * Looks up a motion by animation name and plays it as tweens on the object's transform. Each
 * motion first kills the tweens running on that transform and sets its scale to 1, so a new motion
 * replaces the current one and does not start from a half-grown size. A scale other than 1 set
 * elsewhere is lost when a motion plays.
 */
#include "games/hub/GameAnimations.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/services/Device.h"
#include "engine/tween/Tweens.h"

namespace starlume::games {
namespace {

enum class Motion { Pop, BigPop, Shake, Pulse };

struct NamedMotion {
    std::string_view name;
    Motion motion;
};

// Case matters in these names: WrongAnswer shakes, while wrongAnswer pulses.
constexpr NamedMotion kMotions[] = {
    {"LetterOptionCorrect", Motion::Pop}, {"LetterOptionWrong", Motion::Shake},  {"PanelBlankCorrect", Motion::Pop},
    {"PanelBlankWrong", Motion::Shake},   {"PanelBlankComplete", Motion::Pulse}, {"LetterHolderCorrect", Motion::Pop},
    {"LetterHolderWrong", Motion::Shake}, {"IrisCorrect", Motion::BigPop},       {"IrisCorrect_short", Motion::Pop},
    {"IrisWrong", Motion::Shake},         {"CorrectAnswer", Motion::Pop},        {"WrongAnswer", Motion::Shake},
    {"OptionCorrect", Motion::Pop},       {"OptionWrong", Motion::Shake},        {"correctAnswer", Motion::Pop},
    {"wrongAnswer", Motion::Pulse},
};

// A name that is not in the table plays a pop, so PlayAnimation has a motion for whatever name it
// is given.
Motion MotionOf(std::string_view name) {
    for (const NamedMotion& m : kMotions)
        if (m.name == name) return m.motion;
    return Motion::Pop;
}

} // namespace

// Both tweens are created at once, and the delay keeps the second waiting until the first is done.
// With a peak of 1.2, up 0.1 and down 0.25, the growth ends at 0.1 s and the shrink at 0.35 s.
sl::TweenPtr Pop(sl::Transform* t, float peak, float up, float down) {
    sl::tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    sl::tween::Scale(t, peak, up)->SetEase(sl::Ease::OutQuad);
    sl::TweenPtr shrink = sl::tween::Scale(t, 1.f, down);
    shrink->SetEase(sl::Ease::OutBack)->SetDelay(up);
    return shrink;
}

sl::TweenPtr Shake(sl::Transform* t) {
    sl::tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    return sl::tween::PunchPosition(t, {14, 0, 0}, 0.35f, 12, 0.6f);
}

sl::TweenPtr PulseTwice(sl::Transform* t) {
    sl::tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    sl::TweenPtr last;
    for (int i = 0; i < 2; ++i) {
        // The passes begin at 0 and 0.16 s: up at 0, down at 0.08, up at 0.16, down at 0.24,
        // finished at 0.32 s.
        const float at = 0.16f * static_cast<float>(i);
        sl::tween::Scale(t, 1.2f, 0.08f)->SetDelay(at);
        last = sl::tween::Scale(t, 1.f, 0.08f);
        last->SetDelay(at + 0.08f);
    }
    return last;
}

sl::TweenPtr PlayAnimation(sl::GameObject* go, std::string_view name) {
    // The result is null for a missing object, so a caller must check it before chaining anything
    // onto it.
    if (!go) return nullptr;
    if (auto* animator = go->GetComponent<sl::Animator>()) animator->Play(name);
    sl::Transform* t = go->transform();
    switch (MotionOf(name)) {
    case Motion::Pop: return Pop(t, 1.2f, 0.1f, 0.25f);
    case Motion::BigPop: return Pop(t, 1.45f, 0.2f, 0.5f);
    case Motion::Shake: return Shake(t);
    case Motion::Pulse: return PulseTwice(t);
    }
    return nullptr;
}

void VibrateShort() { sl::Device::Shared().vibration.Vibrate(50); }

} // namespace starlume::games
