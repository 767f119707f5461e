#include "WindowTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"

namespace frontend_test {

void WindowTest::SetUp() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    world = std::make_unique<sl::TestWorld>();
    starlume::frontend::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    frontEnd = starlume::frontend::FrontEnd::Open(options, error);
    if (!frontEnd) GTEST_SKIP() << "no window can be opened here: " << error;
    // Draw in the frame's rendering phase, without presenting, so the frame can be read back.
    world->renderHook = [this] { frontEnd->Render(*world); };
    frontEnd->DrawableSize(world->screen.width, world->screen.height);
}

void WindowTest::TearDown() {
    if (world) world->renderHook = nullptr;
    world.reset();
    frontEnd.reset();
}

starlume::frontend::Pixels WindowTest::Shot(int frames) {
    world->Step(frames);
    return frontEnd->Capture();
}

sl::GameObject* WindowTest::AddCamera(sl::Color background) {
    sl::GameObject* go = sl::GameObject::CreateIn(*world->scene, "Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<sl::Camera>();
    cam->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    go->transform()->SetLocalPosition({0, 0, -3});
    return go;
}

::testing::AssertionResult Near(starlume::frontend::Rgba got, sl::Color want, int tolerance) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    int r = ch(want.r), g = ch(want.g), b = ch(want.b);
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << r << ", " << g << ", " << b << ")";
}

int Luminance(starlume::frontend::Rgba c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

} // namespace frontend_test
