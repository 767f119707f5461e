#pragma once
// The mesh a renderer's kind names: a built-in shape (MeshShapes.h), or "model:FILE", a shape
// model of stellarium-data (content/ShapeModels.h) scaled to fit the unit sphere as the built-in
// sphere does. Nothing for a kind that is neither, or a model that is not installed.
#include <optional>
#include <string>
#include <string_view>

#include "app/frontend/MeshShapes.h"

namespace starlume::frontend {

std::optional<MeshData> MeshOfKind(std::string_view kind, std::string& error);

} // namespace starlume::frontend
