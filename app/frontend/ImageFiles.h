#pragma once
// Reading pictures (PNG, JPEG, ...) into RGBA pixels and writing PNG files, through stb.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

// Nothing for a file that is missing or not a picture; `error` says why.
std::optional<Pixels> LoadImageFile(const std::filesystem::path& path, std::string& error);
// The same for a picture's bytes in memory (a pack's texture).
std::optional<Pixels> LoadImageBytes(std::string_view bytes, std::string& error);
bool WritePng(const std::filesystem::path& path, const Pixels& pixels, std::string& error);

} // namespace starlume::frontend
