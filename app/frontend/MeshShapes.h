#pragma once
// The built-in mesh kinds as vertex lists: position, normal and texture coordinate per vertex,
// with triangle indices. Sizes follow the engine's conventions: a sphere of diameter 1, a cube of
// side 1, a quad of 1x1 facing -z, a plane of 10x10 facing up, a cylinder of height 2 and
// diameter 1, a flat ring (inner radius 0.6, outer 1) facing up for planetary rings, and a
// dish (a paraboloid of diameter 1 opening up) for antennas.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace starlume::frontend {

struct MeshData {
    static constexpr int kFloatsPerVertex = 8; // x y z, nx ny nz, u v
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

// Longitude runs with u (u = 0.5 faces -z, the side a default camera sees) and latitude with v
// (v = 0 at the south pole), so equirectangular surface maps wrap the sphere unmirrored.
MeshData MakeSphere(int longitudeSegments = 48, int latitudeSegments = 32);
MeshData MakeCube();
MeshData MakeQuad();
MeshData MakePlane();
MeshData MakeCylinder(int segments = 32);
MeshData MakeRing(int segments = 96, float innerRadius = 0.6f, float outerRadius = 1.f);
MeshData MakeDish(int segments = 32, int rings = 6);

// The mesh of a kind name, or nothing for a name that is not built in (an asset mesh).
std::optional<MeshData> MakeBuiltInMesh(std::string_view kind);

} // namespace starlume::frontend
