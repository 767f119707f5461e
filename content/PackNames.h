#pragma once
// Names of content packs: the catalogue key (a plain name, safe as a file name in the packs
// folder) and the holder category a pack of that key registers under (the key with its first
// letter in upper case: "comets" -> "Comets").
#include <string>
#include <string_view>

namespace starlume::packs {

// 1 to 64 of letters, digits, "_" and "-": nothing that can reach outside the packs folder or
// name one of its staging files.
bool IsPackKey(std::string_view key);
std::string HolderCategoryFor(std::string_view key);

} // namespace starlume::packs
