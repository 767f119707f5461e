#pragma once
// The turn the cards' bodies and miniatures have taken since the menu scene began. Bodies turn
// every physics step (RotateScript, at the session's global speed or their own) and miniatures
// ride their orbits (RotateScriptOverlay), whether their card is seen or not; a card whose
// content is built when it is first needed starts them at the turn they would have reached had
// the content been built with the scene.
#include "engine/core/Component.h"

namespace starlume {

class CardTurns : public sl::Behaviour {
    SL_COMPONENT(CardTurns, sl::Behaviour)
public:
    // Physics steps since the menu scene began.
    long long steps = 0;
    // The sum over those steps of the session's turn per step for a relative speed of 1, in
    // degrees (nothing while no card scene runs).
    double sessionDegrees = 0;

    // Gives the turning components of a card built just now the turn they have missed.
    void CatchUp(sl::GameObject& card) const;

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
