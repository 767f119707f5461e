/*
 * Redirects drawing into an offscreen picture and then draws that picture to the window twice,
 * once per eye, through a bending shader. Begin and End bracket the scene: Begin binds the
 * picture, and End may follow only when Begin returned true. Prepare runs at the first Begin to
 * make the program, quad and GL names, while storage waits for a size. A failure is remembered, so
 * the attempt and its warning are not repeated.
 */
#include "app/frontend/LensCorrection.h"

#include <string>

#include "engine/services/Log.h"

namespace starlume::frontend {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// uEye: the eye's half of the picture as (x offset, width) in texture units; uAspect: the eye's
// width over its height, so that the bend is round.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uEye;
uniform float uAspect;
uniform vec2 uK;
out vec4 fragColor;
void main() {
    vec2 d = (vUv - 0.5) * 2.0;
    d.x *= uAspect;
    float r2 = dot(d, d);
    float edge = 1.0 + uK.x + uK.y;
    vec2 s = d * (1.0 + uK.x * r2 + uK.y * r2 * r2) / edge;
    s.x /= uAspect;
    vec2 uv = s * 0.5 + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    fragColor = texture(uPicture, vec2(uEye.x + uv.x * uEye.y, uv.y));
}
)";

} // namespace

LensCorrection::~LensCorrection() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool LensCorrection::Prepare() {
    if (prepared_) return true;
    if (failed_) return false;
    std::string error;
    if (!program_.Build(kVertex, kFragment, error)) {
        sl::log::Warn("lens correction is off: {}", error);
        failed_ = true;
        return false;
    }
    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    quad_.UploadVertices(corners, 8, GL_STATIC_DRAW);
    quad_.Attribute(0, 2, 2, 0);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    prepared_ = true;
    return true;
}

bool LensCorrection::Begin(int width, int height) {
    if (!Prepare()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Storage is allocated and attached again only when the size changes; the first call gets here
    // because the stored size starts at 0.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sl::log::Warn("lens correction is off: the offscreen picture cannot be drawn into");
        failed_ = true;
        // Prepare tests prepared_ before failed_, so it must be cleared too, or the next Begin
        // would get past Prepare and try again.
        prepared_ = false;
        return false;
    }
    return true;
}

// Leaves the depth test, blending and scissor test off and the viewport on the full window, so
// later drawing must set what it needs.
void LensCorrection::End(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(program_.Uniform("uPicture"), 0);
    // The shader divides by 1 + 0.22 + 0.24 = 1.46. At radius 1, the middle of the top edge, the
    // factor is 1.46 / 1.46 and the point stays put; near the centre it is 1 / 1.46, so the
    // picture is enlarged there. Corners with a squared radius of 2 get about 1.64, fall outside
    // the picture and turn black.
    glUniform2f(program_.Uniform("uK"), kK1, kK2);
    const int left = width / 2;
    const float aspect = static_cast<float>(left) / static_cast<float>(height > 0 ? height : 1);
    glUniform1f(program_.Uniform("uAspect"), aspect);
    quad_.Bind();
    const float half = static_cast<float>(left) / static_cast<float>(width > 0 ? width : 1);
    glViewport(0, 0, left, height);
    glUniform2f(program_.Uniform("uEye"), 0.f, half);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The right eye takes the odd pixel: a width of 1001 gives 500 and 501, with the picture split
    // at the same 500 / 1001.
    glViewport(left, 0, width - left, height);
    glUniform2f(program_.Uniform("uEye"), half, 1.f - half);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glViewport(0, 0, width, height);
}

} // namespace starlume::frontend
