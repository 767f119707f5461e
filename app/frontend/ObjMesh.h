#pragma once
// A Wavefront OBJ mesh from its text (a pack's model), as the renderer's vertex list: triangles
// with normals (faceted where the file has none) and texture coordinates (0 where it has none).
#include <optional>
#include <string>
#include <string_view>

#include "app/frontend/MeshShapes.h"

namespace starlume::frontend {

std::optional<MeshData> ParseObjMesh(std::string_view text, std::string& error);

} // namespace starlume::frontend
