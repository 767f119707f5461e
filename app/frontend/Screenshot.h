#pragma once
// Reading back what was drawn, and saving it as a PNG file.
#include <filesystem>
#include <string>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

// The current framebuffer of `width` x `height` pixels, rows from the top.
Pixels ReadFramebuffer(int width, int height);
bool SaveScreenshot(const std::filesystem::path& path, int width, int height, std::string& error);

} // namespace starlume::frontend
