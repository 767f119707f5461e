#include "app/frontend/ImageFiles.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace starlume::frontend {

namespace {

// stb's decoded pixels (or its failure) as Pixels, freeing stb's buffer.
std::optional<Pixels> Taken(stbi_uc* data, int w, int h, std::string& error) {
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unreadable";
        return std::nullopt;
    }
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return p;
}

} // namespace

std::optional<Pixels> LoadImageFile(const std::filesystem::path& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return Taken(data, w, h, error);
}

std::optional<Pixels> LoadImageBytes(std::string_view bytes, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > (256u << 20)) {
        error = "no picture";
        return std::nullopt;
    }
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    return Taken(data, w, h, error);
}

bool WritePng(const std::filesystem::path& path, const Pixels& pixels, std::string& error) {
    if (pixels.empty()) {
        error = "empty image";
        return false;
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace starlume::frontend
