#include "app/frontend/FrontEnd.h"

#include "app/frontend/LensCorrection.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "app/frontend/AudioOutput.h"
#include "app/frontend/FrameSignature.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/QuadBatch.h"
#include "app/frontend/SceneRenderer.h"
#include "app/frontend/Screenshot.h"
#include "app/frontend/TextCache.h"
#include "app/frontend/TextureCache.h"
#include "app/frontend/UiRenderer.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume::frontend {

struct FrontEnd::Impl {
    std::unique_ptr<Window> window;
    // Everything below needs the window's GL context and goes before it.
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<QuadBatch> batch;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<LensCorrection> lens; // made when asked for
    bool lensCorrection = false;
    InputMapper input;
    std::filesystem::path pendingScreenshot;
    std::string screenshotError;
    // Frames that would look as the last one drawn are not drawn again (SkipUnchangedFrames).
    bool skipUnchanged = false;
    FrameSignature signature;
    std::uint64_t lastDrawn = 0;
    double lastDrawTime = -1e9, lastInputTime = -1e9;
    std::uint64_t skippedFrames = 0;

    ~Impl() {
        lens.reset();
        audio.reset();
        ui.reset();
        scene.reset();
        batch.reset();
        texts.reset();
        textures.reset();
        window.reset();
    }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->window = Window::Open(options, error);
    if (!impl->window) return nullptr;
    impl->textures = std::make_unique<TextureCache>();
    impl->texts = std::make_unique<TextCache>();
    impl->batch = std::make_unique<QuadBatch>();
    if (!impl->batch->ready()) {
        error = "the OpenGL shaders could not be built";
        return nullptr;
    }
    impl->scene = std::make_unique<SceneRenderer>(*impl->textures, *impl->batch);
    impl->ui = std::make_unique<UiRenderer>(*impl->textures, *impl->texts, *impl->batch);
    impl->audio = std::make_unique<AudioOutput>();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    impl->window->Size(ww, wh);
    impl->window->DrawableSize(dw, dh);
    impl->input.SetSizes(ww, wh, dw, dh);
    SDL_StartTextInput();
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

bool FrontEnd::FrameNeedsDrawing(sl::World& world) {
    Impl& i = *impl_;
    if (!i.skipUnchanged) return true;
    int w = 0, h = 0;
    DrawableSize(w, h);
    const auto* kit = sl::FindService<tracking::TrackingKit>();
    const auto picture = kit ? kit->BackgroundPicture() : std::nullopt;
    const std::uint64_t digest = i.signature.Of(world, picture ? picture->serial : 0, w, h);
    const double now = world.time.unscaledTime;
    // Input may change what a control shows (its hover and pressed tints) without changing the
    // scene: the frames just after it are drawn. A still window is drawn again once a second.
    const bool draw = digest != i.lastDrawn || i.signature.animating() || !i.pendingScreenshot.empty() ||
                      now - i.lastInputTime < kInputSettleSeconds || now - i.lastDrawTime >= kStillRedrawSeconds;
    if (draw) {
        i.lastDrawn = digest;
        i.lastDrawTime = now;
    }
    return draw;
}

void FrontEnd::Attach(sl::World& world) {
    DrawableSize(world.screen.width, world.screen.height);
    world.renderHook = [this, &world] {
        if (!FrameNeedsDrawing(world)) {
            impl_->audio->Update(); // the sounds go on
            ++impl_->skippedFrames;
            return;
        }
        Render(world);
        if (!impl_->pendingScreenshot.empty()) {
            std::string error;
            if (!SaveScreenshot(impl_->pendingScreenshot, error)) {
                impl_->screenshotError = error;
                sl::log::Error("screenshot {} was not saved: {}", impl_->pendingScreenshot.string(), error);
            } else {
                impl_->screenshotError.clear();
            }
            impl_->pendingScreenshot.clear();
        }
        Present();
    };
}

void FrontEnd::Detach(sl::World& world) { world.renderHook = nullptr; }

bool FrontEnd::PumpEvents(sl::World& world) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        impl_->lastInputTime = world.time.unscaledTime;
        if (!impl_->input.Handle(e, world)) open = false;
    }
    return open;
}

void FrontEnd::Render(sl::World& world) {
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    world.screen.width = w;
    world.screen.height = h;
    const bool bend = impl_->lensCorrection && impl_->scene->DrawsStereoPair() && impl_->lens->Begin(w, h);
    impl_->scene->Render(w, h, *impl_->ui);
    if (bend) impl_->lens->End(w, h);
    impl_->ui->DrawOverlay(w, h);
    impl_->audio->Update();
}

void FrontEnd::Present() { impl_->window->Swap(); }
void FrontEnd::Finish() { glFinish(); }

Pixels FrontEnd::Capture() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return ReadFramebuffer(w, h);
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return frontend::SaveScreenshot(path, w, h, error);
}

void FrontEnd::RequestScreenshot(std::filesystem::path path) { impl_->pendingScreenshot = std::move(path); }
bool FrontEnd::screenshotPending() const { return !impl_->pendingScreenshot.empty(); }
const std::string& FrontEnd::lastScreenshotError() const { return impl_->screenshotError; }
void FrontEnd::SkipUnchangedFrames(bool on) { impl_->skipUnchanged = on; }
std::uint64_t FrontEnd::skippedFrames() const { return impl_->skippedFrames; }
void FrontEnd::SetMono(bool mono) { impl_->scene->SetMono(mono); }
void FrontEnd::SetLensCorrection(bool on) {
    if (on && !impl_->lens) impl_->lens = std::make_unique<LensCorrection>();
    impl_->lensCorrection = on;
}
bool FrontEnd::SetVsync(bool on) { return impl_->window->SetVsync(on); }
void FrontEnd::DrawableSize(int& width, int& height) const { impl_->window->DrawableSize(width, height); }
Window& FrontEnd::window() { return *impl_->window; }
bool FrontEnd::audioOpen() const { return impl_->audio->open(); }

} // namespace starlume::frontend
