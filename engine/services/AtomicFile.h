#pragma once
// Replaces a file so that, whatever happens mid-way (crash, full disk, power loss), the file on
// disk holds either its old contents or the new ones, never a part: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is renamed over the
// target.
#include <filesystem>
#include <string>
#include <string_view>

namespace sl {

// On failure returns false, says why in `error`, and leaves the target and the folder as they
// were. The new file is readable by its owner only.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error);

} // namespace sl
