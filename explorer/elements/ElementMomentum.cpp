/*
 * Keeps each momentum's sign in step with the finger's last direction and turns a model by both
 * momenta about one centre.
 */
#include "explorer/elements/ElementMomentum.h"

#include "engine/core/Transform.h"

namespace starlume {

// No movement on an axis counts as Left or Down, so positive momentum there is cleared.
void ElementMomentum::Steer(sl::Vector2 movement) {
    xDir = movement.x > 0 ? "Right" : "Left";
    yDir = movement.y > 0 ? "Up" : "Down";
    if ((xDir == "Left" && momentumX > 0) || (xDir == "Right" && momentumX < 0)) momentumX = 0;
    if ((yDir == "Up" && momentumY < 0) || (yDir == "Down" && momentumY > 0)) momentumY = 0;
}

void ElementMomentum::Turn(sl::Transform& model, const sl::Transform& pivot) const {
    const sl::Vector3 centre = pivot.position();
    model.RotateAround(centre, pivot.up(), -momentumX);
    model.RotateAround(centre, pivot.right(), momentumY);
}

} // namespace starlume
