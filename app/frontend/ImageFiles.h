#pragma once
// Reading pictures (PNG, JPEG, ...) into RGBA pixels and writing PNG files, through stb.
#include <filesystem>
#include <optional>
#include <string>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

// Nothing for a file that is missing or not a picture; `error` says why.
std::optional<Pixels> LoadImageFile(const std::filesystem::path& path, std::string& error);
bool WritePng(const std::filesystem::path& path, const Pixels& pixels, std::string& error);

} // namespace starlume::frontend
