/*
 * Decides per view whether to draw the sky, draw and save it, or copy the saved one, and does the
 * copying with framebuffer blits. The caller fills the key from NewKey, asks Next, and calls Keep
 * after drawing or CopyKept instead of drawing, as the answer says. The key is shared, so each
 * view's must be built just before its Next.
 */
#include "app/frontend/KeptSky.h"

#include <cstring>

#include "engine/services/Log.h"

namespace starlume::frontend {

void SkyKey::Append(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
}

SkyAction SkyKeeping::Next(const SkyKey& key, bool keepable) {
    // Clearing previous_ restarts the count of held frames, but kept_ stays, so a return to its
    // key can be copied at once.
    if (!keepable) {
        previous_.Clear();
        return SkyAction::DrawDirectly;
    }
    // Compared before previous_ is overwritten below. Keys A, A, A, B, A give draw, draw and keep,
    // copy, draw, copy: the last A still matches kept_.
    const bool held = !previous_.empty() && key == previous_;
    previous_ = key; // assigned into its own capacity: no allocation once grown
    if (hasKept_ && key == kept_) return SkyAction::CopyKept;
    if (!held) return SkyAction::DrawDirectly;
    kept_ = key;
    hasKept_ = true;
    return SkyAction::DrawAndKeep;
}

KeptSky::~KeptSky() {
    for (Picture& p : pictures_) {
        if (p.framebuffer) glDeleteFramebuffers(1, &p.framebuffer);
        if (p.colour) glDeleteTextures(1, &p.colour);
    }
}

SkyAction KeptSky::Next(int view, bool keepable) {
    // Keep and CopyKept index without this check, so they may be called only for a view that Next
    // gave that answer for.
    if (view < 0 || view >= kViews) return SkyAction::DrawDirectly;
    return pictures_[static_cast<std::size_t>(view)].keeping.Next(key_, keepable && !refused_);
}

void KeptSky::Keep(int view, sl::Rect viewport) {
    Picture& p = pictures_[static_cast<std::size_t>(view)];
    GLint drawing = 0, reading = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    if (!p.framebuffer) {
        glGenFramebuffers(1, &p.framebuffer);
        glGenTextures(1, &p.colour);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.framebuffer);
    const auto w = static_cast<int>(viewport.width), h = static_cast<int>(viewport.height);
    if (w != p.width || h != p.height) {
        p.width = w;
        p.height = h;
        glBindTexture(GL_TEXTURE_2D, p.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.colour, 0);
    }
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // The copy is clipped by the scissor like any drawing: the view's own rectangle is wanted
        // here, the picture's whole area.
        const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        // Reads from whatever framebuffer the frame is being drawn into, which need not be the
        // window's.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawing));
        const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
        glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (scissored) glEnable(GL_SCISSOR_TEST);
    } else {
        sl::log::Warn("the sky is drawn every frame: the driver refuses an offscreen picture");
        refused_ = true;
        // Next marked the picture as kept before it was made; this takes the mark back.
        p.keeping.Forget();
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

void KeptSky::CopyKept(int view, sl::Rect viewport) {
    const Picture& p = pictures_[static_cast<std::size_t>(view)];
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, p.framebuffer);
    // Takes the size from the picture and only the position from `viewport`, so the two sizes must
    // agree; the key has to include the view's size for that.
    glBlitFramebuffer(0, 0, p.width, p.height, x, y, x + p.width, y + p.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

} // namespace starlume::frontend
