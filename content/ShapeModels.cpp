#include "content/ShapeModels.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <tiny_obj_loader.h>

namespace starlume::content {
namespace {

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
    if (file.extension() == ".gz") {
        gzFile in = gzopen(file.c_str(), "rb");
        if (!in) {
            error = "cannot open " + file.string();
            return false;
        }
        char buffer[1 << 15];
        int n = 0;
        while ((n = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        const bool ok = n == 0;
        gzclose(in);
        if (!ok) error = file.string() + " is not a readable gzip file";
        return ok;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

struct CornerKey {
    int v, n, t;
    bool operator==(const CornerKey&) const = default;
};
struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        return (static_cast<std::size_t>(k.v) * 73856093u) ^ (static_cast<std::size_t>(k.n) * 19349663u) ^
               (static_cast<std::size_t>(k.t) * 83492791u);
    }
};

} // namespace

std::optional<ShapeModel> LoadShapeModel(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!ReadText(file, text, error)) return std::nullopt;
    std::istringstream obj(text);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    tinyobj::MaterialFileReader mtl(file.parent_path().string() + "/");
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &obj, &mtl, true)) {
        error = file.string() + ": " + (err.empty() ? "not a Wavefront OBJ file" : err);
        return std::nullopt;
    }
    const std::size_t positions = attrib.vertices.size() / 3;
    if (positions == 0) {
        error = file.string() + " holds no vertices";
        return std::nullopt;
    }
    // Centre of the bounding box and the radius that holds every vertex.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i < positions; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], attrib.vertices[i * 3 + static_cast<std::size_t>(k)]);
            hi[k] = std::max(hi[k], attrib.vertices[i * 3 + static_cast<std::size_t>(k)]);
        }
    const float centre[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    float reach = 0;
    for (std::size_t i = 0; i < positions; ++i) {
        float d = 0;
        for (int k = 0; k < 3; ++k) {
            const float x = attrib.vertices[i * 3 + static_cast<std::size_t>(k)] - centre[k];
            d += x * x;
        }
        reach = std::max(reach, std::sqrt(d));
    }
    const float scale = reach > 0 ? 0.5f / reach : 1.f;

    // Smooth normals by position, for files without their own.
    const bool ownNormals = !attrib.normals.empty();
    std::vector<float> smooth;
    if (!ownNormals) {
        smooth.assign(positions * 3, 0.f);
        for (const tinyobj::shape_t& shape : shapes)
            for (std::size_t f = 0; f + 2 < shape.mesh.indices.size(); f += 3) {
                const int a = shape.mesh.indices[f].vertex_index, b = shape.mesh.indices[f + 1].vertex_index,
                          c = shape.mesh.indices[f + 2].vertex_index;
                auto p = [&](int i, int k) {
                    return attrib.vertices[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)];
                };
                const float e1[3] = {p(b, 0) - p(a, 0), p(b, 1) - p(a, 1), p(b, 2) - p(a, 2)};
                const float e2[3] = {p(c, 0) - p(a, 0), p(c, 1) - p(a, 1), p(c, 2) - p(a, 2)};
                const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
                for (int i : {a, b, c})
                    for (int k = 0; k < 3; ++k)
                        smooth[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)] += n[k];
            }
    }

    ShapeModel model;
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> corners;
    for (const tinyobj::shape_t& shape : shapes)
        for (const tinyobj::index_t& index : shape.mesh.indices) {
            const CornerKey key{index.vertex_index, ownNormals ? index.normal_index : index.vertex_index,
                                index.texcoord_index};
            auto [it, fresh] = corners.try_emplace(key, static_cast<std::uint32_t>(model.vertexCount()));
            if (fresh) {
                const auto v = static_cast<std::size_t>(index.vertex_index);
                float n[3];
                for (int k = 0; k < 3; ++k)
                    n[k] = ownNormals && index.normal_index >= 0
                               ? attrib.normals[static_cast<std::size_t>(index.normal_index) * 3 +
                                                static_cast<std::size_t>(k)]
                               : (ownNormals ? 0.f : smooth[v * 3 + static_cast<std::size_t>(k)]);
                const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                const float inv = length > 0 ? 1 / length : 0;
                float uv[2] = {0, 0};
                if (index.texcoord_index >= 0) {
                    uv[0] = attrib.texcoords[static_cast<std::size_t>(index.texcoord_index) * 2];
                    uv[1] = attrib.texcoords[static_cast<std::size_t>(index.texcoord_index) * 2 + 1];
                }
                // The files are right-handed and the engine is left-handed: x is mirrored.
                model.vertices.insert(model.vertices.end(), {-(attrib.vertices[v * 3] - centre[0]) * scale,
                                                             (attrib.vertices[v * 3 + 1] - centre[1]) * scale,
                                                             (attrib.vertices[v * 3 + 2] - centre[2]) * scale,
                                                             -n[0] * inv, n[1] * inv, n[2] * inv, uv[0], uv[1]});
            }
            model.indices.push_back(it->second);
        }
    // The files wind each face counter-clockwise seen from outside; the mirror turns that into the
    // clockwise of the engine's own solids (the built-in sphere and cube), which the front end
    // keeps when it culls back faces. So the corners stay in the file's order.
    if (model.indices.empty()) {
        error = file.string() + " holds no triangles";
        return std::nullopt;
    }
    if (!materials.empty() && !materials.front().diffuse_texname.empty()) {
        const std::filesystem::path picture = file.parent_path() / materials.front().diffuse_texname;
        std::error_code ec;
        if (std::filesystem::is_regular_file(picture, ec)) model.texture = picture;
    }
    return model;
}

} // namespace starlume::content
