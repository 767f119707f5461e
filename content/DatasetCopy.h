#pragma once
// Copies packaged dataset files into a writable folder, one file at a time.
#include <filesystem>
#include <string>
#include <string_view>

namespace starlume::content {

// Writes `bytes` to `outputPath` (through a temporary file, so a failed write never leaves half a
// dataset) and logs whether the file exists afterwards. True when it does.
bool Save(std::string_view bytes, const std::filesystem::path& outputPath);

// Reads `file` from `sourceFolder` and saves it into `targetFolder`, creating that folder if
// needed. False, with a message for the user, when the source cannot be read or the copy cannot
// be written.
bool CopyDatasetFile(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                     std::string_view file, std::string& error);

} // namespace starlume::content
