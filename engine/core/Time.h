#pragma once
#include <cstdint>

namespace sl {

// The world's clock. During a physics step deltaTime is the fixed step.
struct Time {
    double time = 0; // scaled seconds since the world started
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    int targetFrameRate = 60;
    int vSyncCount = 0;
    bool inFixedStep = false;
};

// Size of the screen (window) in pixels.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96;
};

} // namespace sl
