#pragma once
// The viewer lens correction: a headset's lenses bend each eye's picture outwards (pincushion),
// so the stereo views are drawn into an offscreen picture first and then copied to the window
// through the opposite (barrel) bend about each eye's centre, r' = r (1 + k1 r^2 + k2 r^4),
// scaled so that the eye's edge midpoints stay in view. The interface drawn over the eyes is not
// bent. Nothing is allocated once the picture has the window's size.
#include <epoxy/gl.h>

#include "app/frontend/GlObjects.h"

namespace starlume::frontend {

class LensCorrection {
public:
    // Coefficients of a common phone viewer.
    static constexpr float kK1 = 0.22f, kK2 = 0.24f;

    LensCorrection() = default;
    ~LensCorrection();
    LensCorrection(const LensCorrection&) = delete;
    LensCorrection& operator=(const LensCorrection&) = delete;

    // Draws what follows into the offscreen picture of `width` x `height`; false (drawing goes to
    // the window as usual) when the driver refuses it.
    bool Begin(int width, int height);
    // Copies the picture to the window, each half bent about its own centre.
    void End(int width, int height);

private:
    bool Prepare();
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    ShaderProgram program_;
    VertexBuffer quad_;
    bool prepared_ = false, failed_ = false;
};

} // namespace starlume::frontend
