#include "app/frontend/ObjMesh.h"

#include <cmath>

#include <tiny_obj_loader.h>

namespace starlume::frontend {

std::optional<MeshData> ParseObjMesh(std::string_view text, std::string& error) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // Material libraries are not followed: a pack names its textures in its manifest.
    if (!reader.ParseFromString(std::string(text), "", config)) {
        error = reader.Error().empty() ? "not an OBJ mesh" : reader.Error();
        return std::nullopt;
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    MeshData mesh;
    auto at = [](const std::vector<float>& values, int index, int k, int stride) {
        const auto i = static_cast<std::size_t>(index) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(k);
        return index >= 0 && i < values.size() ? values[i] : 0.f;
    };
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& indices = shape.mesh.indices;
        for (std::size_t f = 0; f + 2 < indices.size(); f += 3) {
            float p[3][3];
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) p[c][k] = at(attrib.vertices, indices[f + c].vertex_index, k, 3);
            // The face's own normal, for files without normals.
            const float ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
            const float vx = p[2][0] - p[0][0], vy = p[2][1] - p[0][1], vz = p[2][2] - p[0][2];
            float n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (float& v : n) v = length > 0 ? v / length : 0;
            for (int c = 0; c < 3; ++c) {
                const tinyobj::index_t& index = indices[f + c];
                for (int k = 0; k < 3; ++k) mesh.vertices.push_back(p[c][k]);
                for (int k = 0; k < 3; ++k)
                    mesh.vertices.push_back(index.normal_index >= 0 ? at(attrib.normals, index.normal_index, k, 3)
                                                                    : n[k]);
                mesh.vertices.push_back(at(attrib.texcoords, index.texcoord_index, 0, 2));
                mesh.vertices.push_back(at(attrib.texcoords, index.texcoord_index, 1, 2));
                mesh.indices.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
            }
        }
    }
    if (mesh.indices.empty()) {
        error = "the OBJ mesh has no faces";
        return std::nullopt;
    }
    return mesh;
}

} // namespace starlume::frontend
