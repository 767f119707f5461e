#pragma once
// A test world drawn in a real window. The window comes from SDL's offscreen driver (Mesa's
// llvmpipe through EGL) unless the environment chose a video driver; tests are skipped, saying
// why, only when no window can be had at all.
#include <gtest/gtest.h>

#include <memory>

#include "app/frontend/FrontEnd.h"
#include "engine/testing/TestWorld.h"

namespace frontend_test {

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // Steps frames (each renders), then draws once more and reads back what was drawn.
    starlume::frontend::Pixels Shot(int frames = 1);
    // Pixel at engine screen coordinates (from the bottom-left).
    static starlume::frontend::Rgba At(const starlume::frontend::Pixels& p, int x, int y) {
        return p.At(x, p.height - 1 - y);
    }

    // A camera at (0, 0, -3) looking at the origin, clearing to `background`.
    sl::GameObject* AddCamera(sl::Color background = {0, 0, 0, 1});

    std::unique_ptr<sl::TestWorld> world;
    std::unique_ptr<starlume::frontend::FrontEnd> frontEnd;
};

// Channel values within `tolerance` of the colour (0 to 1 channels).
::testing::AssertionResult Near(starlume::frontend::Rgba got, sl::Color want, int tolerance = 3);
int Luminance(starlume::frontend::Rgba c);

} // namespace frontend_test
