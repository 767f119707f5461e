#pragma once
// The one vector type the records need (an orbit centre, an instrument's viewing angle). The
// engine has its own vector; scenes convert field by field.

namespace starlume {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3&) const = default;
};

} // namespace starlume
