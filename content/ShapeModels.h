#pragma once
// Shape models of small bodies (Wavefront OBJ, plain or gzipped, read with tinyobjloader) as one
// indexed triangle list: positions centred on the shape's middle and scaled to fit a sphere of
// diameter 1, as the built-in sphere does; normals averaged over the faces at each corner unless
// the file has its own; texture coordinates, and the picture the file's material wraps it in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace starlume::content {

struct ShapeModel {
    static constexpr int kFloatsPerVertex = 8; // x y z, nx ny nz, u v
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::optional<std::filesystem::path> texture; // the material's diffuse picture, when it has one
    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

// Nothing, with `error` saying why, for a file that cannot be read or holds no triangles.
std::optional<ShapeModel> LoadShapeModel(const std::filesystem::path& file, std::string& error);

} // namespace starlume::content
