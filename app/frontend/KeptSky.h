#pragma once
// The sky pass kept as a picture while the view holds still. On the software renderer a sky
// sphere is a textured pass over every pixel of the view, the dearest draw of the solar-system
// explorer's frame, and while the learner reads or the planets turn in place it paints the same
// pixels frame after frame. The scene renderer describes what a camera's sky pass would draw as
// a key (the view, its size and clear colour, and each sky mesh with its matrix, tint, texture and
// mesh). When a key has held for two frames, the sky drawn into the window that frame is copied
// into an offscreen picture of the view's size, and from then on the picture is copied back into
// the window instead of drawing the sky, until the key changes. While the view moves the sky is
// drawn as before, at no extra cost. The picture is the window's own pixels, copied out and back
// unchanged, so a kept sky is exactly the sky the window would have drawn. Keys keep their
// capacity, so steady frames allocate nothing.
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace starlume::frontend {

// What a sky pass is made of, as bytes: equal keys draw equal pixels.
class SkyKey {
public:
    void Clear() { bytes_.clear(); }
    // Numbers and pointers only: a struct's padding bytes would make equal values unequal.
    template <class T> void Add(T value) {
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>);
        Append(&value, sizeof value);
    }
    void Add(const float* values, std::size_t count) { Append(values, count * sizeof(float)); }
    bool empty() const { return bytes_.empty(); }
    bool operator==(const SkyKey& other) const { return bytes_ == other.bytes_; }

private:
    void Append(const void* data, std::size_t size);
    std::vector<unsigned char> bytes_;
};

enum class SkyAction { DrawDirectly, DrawAndKeep, CopyKept };

// One view's choice from frame to frame: copy the kept picture while the key is the one it was
// drawn for, draw and keep it once the key has held for two frames, otherwise draw directly.
class SkyKeeping {
public:
    // `keepable`: the view clears to its colour with nothing behind the sky (no camera picture),
    // so that a picture of the sky over that colour is all the window holds under it.
    SkyAction Next(const SkyKey& key, bool keepable);
    // The kept picture is not there after all (it could not be drawn).
    void Forget() { hasKept_ = false; }

private:
    SkyKey previous_, kept_;
    bool hasKept_ = false;
};

// The pictures of up to kViews views a frame (a stereo pair has two), in the order drawn.
class KeptSky {
public:
    static constexpr int kViews = 2;
    KeptSky() = default;
    ~KeptSky();
    KeptSky(const KeptSky&) = delete;
    KeptSky& operator=(const KeptSky&) = delete;

    // The key of the view about to be drawn, emptied.
    SkyKey& NewKey() {
        key_.Clear();
        return key_;
    }
    // What to do with view `view`'s sky, for the key last built.
    SkyAction Next(int view, bool keepable);
    // Copies `viewport` of the frame being drawn, which holds the sky just drawn, into view
    // `view`'s picture; when the driver refuses an offscreen picture nothing is kept, then or later.
    void Keep(int view, sl::Rect viewport);
    // Copies view `view`'s picture into `viewport` of the frame being drawn.
    void CopyKept(int view, sl::Rect viewport);

private:
    struct Picture {
        GLuint framebuffer = 0, colour = 0;
        int width = 0, height = 0;
        SkyKeeping keeping;
    };
    SkyKey key_;
    std::array<Picture, kViews> pictures_;
    bool refused_ = false;
};

} // namespace starlume::frontend
