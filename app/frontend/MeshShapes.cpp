/*
 * Generates simple shapes as indexed triangles, and picks one by name in MakeBuiltInMesh. Each
 * vertex is eight floats: position, normal and texture coordinates. Round shapes repeat their
 * first column of vertices at the end, because the seam needs both texture coordinate 0 and 1 at
 * the same place. Segment and ring counts must be at least 1, since the generators divide by them.
 */
#include "app/frontend/MeshShapes.h"

#include <cmath>
#include <numbers>

namespace starlume::frontend {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

void Push(MeshData& m, float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz, u, v});
}

std::uint32_t Count(const MeshData& m) { return static_cast<std::uint32_t>(m.vertexCount()); }

// The corners must go round the outline in order, as the two triangles share the diagonal from a
// to c.
void PushQuadIndices(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

} // namespace

// A sphere of diameter 1, made of rows from the south pole to the north; the middle of the texture
// faces -z. At a pole a whole row falls on one point, so one triangle of each quad there has no
// area.
MeshData MakeSphere(int lonSegments, int latSegments) {
    MeshData m;
    for (int j = 0; j <= latSegments; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(latSegments);
        float lat = (v - 0.5f) * std::numbers::pi_v<float>;
        for (int i = 0; i <= lonSegments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(lonSegments);
            float lon = (u - 0.5f) * kTau;
            float nx = std::cos(lat) * std::sin(lon), ny = std::sin(lat), nz = -std::cos(lat) * std::cos(lon);
            Push(m, nx * 0.5f, ny * 0.5f, nz * 0.5f, nx, ny, nz, u, v);
        }
    }
    auto row = static_cast<std::uint32_t>(lonSegments + 1);
    for (int j = 0; j < latSegments; ++j)
        for (int i = 0; i < lonSegments; ++i) {
            // With 4 segments a row has 5 vertices, so j = 1, i = 2 gives a = 7 and the quad 7, 8,
            // 13, 12.
            std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            PushQuadIndices(m, a, a + 1, a + row + 1, a + row);
        }
    return m;
}

MeshData MakeCube() {
    MeshData m;
    struct Face {
        float n[3], u[3], v[3];
    };
    // Each face has its normal n and the directions u and v in which its texture runs. On all six,
    // u x v points against n, which keeps the winding the same as the quad's.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Faces do not share vertices, since each corner needs a different normal per face: 24
        // vertices for 8 corners.
        std::uint32_t base = Count(m);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            float p[3];
            // On the first face, corner (1, -1) gives 0.5 * ((0, 0, -1) + (1, 0, 0) - (0, 1, 0)) =
            // (0.5, -0.5, -0.5).
            for (int k = 0; k < 3; ++k) p[k] = 0.5f * (f.n[k] + c[0] * f.u[k] + c[1] * f.v[k]);
            Push(m, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2], (c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f);
        }
        PushQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    Push(m, -0.5f, -0.5f, 0, 0, 0, -1, 0, 0);
    Push(m, 0.5f, -0.5f, 0, 0, 0, -1, 1, 0);
    Push(m, 0.5f, 0.5f, 0, 0, 0, -1, 1, 1);
    Push(m, -0.5f, 0.5f, 0, 0, 0, -1, 0, 1);
    PushQuadIndices(m, 0, 1, 2, 3);
    return m;
}

// Ten units on a side and facing up, with the texture stretched once across it.
MeshData MakePlane() {
    MeshData m;
    Push(m, -5, 0, -5, 0, 1, 0, 0, 0);
    Push(m, 5, 0, -5, 0, 1, 0, 1, 0);
    Push(m, 5, 0, 5, 0, 1, 0, 1, 1);
    Push(m, -5, 0, 5, 0, 1, 0, 0, 1);
    PushQuadIndices(m, 0, 1, 2, 3);
    return m;
}

MeshData MakeCylinder(int segments) {
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        float a = u * kTau;
        float x = std::sin(a), z = -std::cos(a);
        // Vertices go in pairs, bottom then top, so segment i starts at index 2i and its neighbour
        // at 2i + 2.
        Push(m, x * 0.5f, -1, z * 0.5f, x, 0, z, u, 0);
        Push(m, x * 0.5f, 1, z * 0.5f, x, 0, z, u, 1);
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint32_t>(i * 2);
        PushQuadIndices(m, a, a + 2, a + 3, a + 1);
    }
    // The caps get their own vertices because their normals point along y, not outwards; y serves
    // as both height and normal.
    for (float y : {-1.f, 1.f}) {
        std::uint32_t centre = Count(m);
        Push(m, 0, y, 0, 0, y, 0, 0.5f, 0.5f);
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
            float x = std::sin(a), z = -std::cos(a);
            Push(m, x * 0.5f, y, z * 0.5f, 0, y, 0, 0.5f + x * 0.5f, 0.5f + z * 0.5f);
        }
        for (int i = 0; i < segments; ++i) {
            auto k = centre + 1 + static_cast<std::uint32_t>(i);
            // A fan about the centre; the rim's repeated last vertex lets k + 1 close the circle
            // without wrapping round.
            m.indices.insert(m.indices.end(), {centre, k, k + 1});
        }
    }
    return m;
}

MeshData MakeRing(int segments, float inner, float outer) {
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        float v = static_cast<float>(i) / static_cast<float>(segments);
        float a = v * kTau;
        float x = std::sin(a), z = -std::cos(a);
        // u runs from the inner edge (0) to the outer edge (1), as ring textures are drawn.
        Push(m, x * inner, 0, z * inner, 0, 1, 0, 0, v);
        Push(m, x * outer, 0, z * outer, 0, 1, 0, 1, v);
    }
    for (int i = 0; i < segments; ++i) {
        // Even indices lie on the inner edge and odd ones on the outer.
        auto a = static_cast<std::uint32_t>(i * 2);
        PushQuadIndices(m, a, a + 1, a + 3, a + 2);
    }
    return m;
}

MeshData MakeDish(int segments, int rings) {
    MeshData m;
    for (int j = 0; j <= rings; ++j) {
        const float r = static_cast<float>(j) / static_cast<float>(rings) * 0.5f;
        // The rim, at r = 0.5, is 0.25 * 0.8 = 0.2 above the centre.
        const float y = r * r * 0.8f; // a paraboloid, deepest at its centre
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = u * kTau;
            const float x = std::sin(a) * r, z = -std::cos(a) * r;
            // The slope of y = 0.8 r^2 gives the normal (-1.6 r, 1) along the radius.
            const float dr = -1.6f * r, len = std::sqrt(dr * dr + 1);
            // x / r is the unit direction outwards, and dividing by len makes the normal unit
            // length. At the centre r is 0, so the test avoids 0 / 0 and leaves the normal
            // straight up.
            const float nx = r > 0 ? dr * x / r / len : 0, nz = r > 0 ? dr * z / r / len : 0;
            Push(m, x, y, z, nx, 1 / len, nz, u, static_cast<float>(j) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            PushQuadIndices(m, a, a + row, a + row + 1, a + 1);
        }
    return m;
}

std::optional<MeshData> MakeBuiltInMesh(std::string_view kind) {
    struct BuiltIn {
        std::string_view name;
        MeshData (*make)();
    };
    // The lambdas supply default arguments, which a plain function pointer cannot carry.
    static constexpr BuiltIn kBuiltIns[] = {
        {"sphere", [] { return MakeSphere(); }},
        {"cube", MakeCube},
        {"quad", MakeQuad},
        {"plane", MakePlane},
        {"cylinder", [] { return MakeCylinder(); }},
        {"ring", [] { return MakeRing(); }},
        {"dish", [] { return MakeDish(); }},
        {"belt", [] { return MakeRing(128, 0.88f, 1.f); }}, // a narrow band: the asteroid belt
    };
    // Names must match exactly, case included, and each call builds a new mesh.
    for (const BuiltIn& builtIn : kBuiltIns)
        if (builtIn.name == kind) return builtIn.make();
    return std::nullopt;
}

} // namespace starlume::frontend
