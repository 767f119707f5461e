#pragma once
// A world for tests: steps frames of a chosen length and injects pointer, key and pinch input.
// Tests never sleep; time is the world's.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/world/World.h"

namespace sl {

class TestWorld : public World {
public:
    explicit TestWorld(float frameSeconds = 1.f / 60.f) : frame(frameSeconds) { scene = scenes().CreateScene("Test"); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame(frame);
    }
    void StepSeconds(double seconds) {
        int n = static_cast<int>(seconds / frame + 0.5);
        Step(n);
    }
    // Pointer down and up at a screen point, one frame each.
    void Tap(Vector2 p) {
        input().QueuePointer(p, true);
        Step();
        input().QueuePointer(p, false);
        Step();
    }
    void Key(std::string_view name) {
        input().QueueKey(name, true);
        Step();
        input().QueueKey(name, false);
        Step();
    }

    float frame;
    Scene* scene = nullptr;
};

} // namespace sl
