#pragma once
// The picture of a pack in the catalogue: 256 x 256 JPEG, cut from the middle of a picture the
// pack's definition names, or drawn (a comet with its tail, a probe with its dish) where no
// picture of the kind ships.
#include <filesystem>
#include <string>

namespace starlume::packtool {

// Writes the thumbnail to `out`; false with `error` when the source cannot be read or the file
// cannot be written.
bool WritePictureThumbnail(const std::filesystem::path& picture, const std::filesystem::path& out, std::string& error);
bool WriteDrawnThumbnail(const std::string& kind, const std::filesystem::path& out, std::string& error);

} // namespace starlume::packtool
