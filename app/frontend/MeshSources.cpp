#include "app/frontend/MeshSources.h"

#include "content/BodyAssets.h"
#include "content/ShapeModels.h"

namespace starlume::frontend {

std::optional<MeshData> MeshOfKind(std::string_view kind, std::string& error) {
    if (auto builtIn = MakeBuiltInMesh(kind)) return builtIn;
    if (!kind.starts_with("model:")) return std::nullopt;
    auto file = content::FindShapeModel(kind.substr(6));
    if (!file) {
        error = "the shape model " + std::string(kind.substr(6)) + " is not installed (Debian's stellarium-data)";
        return std::nullopt;
    }
    auto model = content::LoadShapeModel(*file, error);
    if (!model) return std::nullopt;
    static_assert(MeshData::kFloatsPerVertex == content::ShapeModel::kFloatsPerVertex);
    MeshData mesh;
    mesh.vertices = std::move(model->vertices);
    mesh.indices = std::move(model->indices);
    return mesh;
}

} // namespace starlume::frontend
