#pragma once
// The coasting turn the element viewers share: a momentum per axis (degrees per physics step) and
// the direction of the finger's last movement on each. Moving against the coasting direction
// stops that axis at once; the model turns about the pivot's axes, not its own.
#include <string>

#include "engine/math/Vector.h"

namespace sl {
class Transform;
}

namespace starlume {

struct ElementMomentum {
    float momentumX = 0, momentumY = 0;
    std::string xDir = "Right", yDir = "Up";

    // Records the movement's directions and cancels the axes it runs against.
    void Steer(sl::Vector2 movement);
    // Both momenta must be non-zero for a step to turn the model.
    bool Moving() const { return momentumX != 0 && momentumY != 0; }
    // Turns `model` about `pivot`: -momentumX about its up axis, momentumY about its right axis.
    void Turn(sl::Transform& model, const sl::Transform& pivot) const;
};

} // namespace starlume
