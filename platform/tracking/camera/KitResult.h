#pragma once
// Outcome of a tracking kit call that can fail for reasons outside the program (no camera, a
// damaged dataset): a flag and a message meant for the user.
#include <string>
#include <utility>

namespace starlume::tracking::camera {

struct KitResult {
    bool ok = true;
    std::string message;

    static KitResult Success() { return {}; }
    static KitResult Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace starlume::tracking::camera
