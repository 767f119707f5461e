#pragma once
// A digest of everything the window would draw: which objects are active, where they are, the
// state of their renderers, materials, pictures, texts and canvases, the cameras and lights, the
// window size and the camera picture. Equal digests in two frames mean the second frame would be
// drawn exactly as the first, so the window skips drawing it (the title and the menus are still
// most of the time). Anything that animates by itself, a particle system or a trail, makes every
// frame new. The walk allocates nothing.
#include <cstddef>
#include <cstdint>

namespace sl {
class GameObject;
class World;
} // namespace sl

namespace starlume::frontend {

class FrameSignature {
public:
    // The digest of the world's loaded scenes as they stand; `pictureSerial` is the background
    // picture's, `width` x `height` the drawable size.
    std::uint64_t Of(sl::World& world, std::uint64_t pictureSerial, int width, int height);
    // Whether the last digest included something that changes every frame by itself.
    bool animating() const { return animating_; }

private:
    void Mix(const void* data, std::size_t size);
    template <class T> void Mix(const T& value) { Mix(&value, sizeof value); }
    void MixText(const char* text, std::size_t size);
    void Walk(sl::GameObject* go, bool onUnseenCard);

    std::uint64_t hash_ = 0;
    bool animating_ = false;
};

} // namespace starlume::frontend
