#pragma once
#include <string>

namespace starlume::server {

// One plain file name of the files folder: letters, digits, "_", "-", ".", " ", no "..", not
// starting with a dot, at most 255 bytes. Nothing else can name a file there.
bool IsPlainFileName(const std::string& name);

} // namespace starlume::server
