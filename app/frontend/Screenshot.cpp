#include "app/frontend/Screenshot.h"

#include <cstring>

#include <epoxy/gl.h>

#include "app/frontend/ImageFiles.h"

namespace starlume::frontend {

Pixels ReadFramebuffer(int width, int height) {
    Pixels p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255; // the window is opaque
    return p;
}

bool SaveScreenshot(const std::filesystem::path& path, int width, int height, std::string& error) {
    return WritePng(path, ReadFramebuffer(width, height), error);
}

} // namespace starlume::frontend
