#pragma once
// Vertex lists of position, texture coordinate and colour, drawn with one texture at a time.
// The buffers are kept between frames, so steady-state drawing allocates nothing.
#include <vector>

#include "app/frontend/GlObjects.h"
#include "engine/math/Quaternion.h"

namespace starlume::frontend {

struct ColorVertex {
    sl::Vector3 position;
    sl::Vector2 uv;
    sl::Color color;
};

class QuadBatch {
public:
    QuadBatch();
    // Starts a batch drawn through `viewProj` with `texture` (flushes what was pending).
    void Begin(const sl::Matrix4x4& viewProj, const Texture2D& texture);
    void SetTexture(const Texture2D& texture);
    void Triangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c);
    // Corners in order around the quad.
    void Quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d);
    void Flush();
    ShaderProgram& program() { return program_; }
    bool ready() const { return ready_; }

private:
    ShaderProgram program_;
    VertexBuffer buffer_;
    std::vector<float> floats_;
    const Texture2D* texture_ = nullptr;
    GLint viewProjLoc_ = -1, textureLoc_ = -1;
    bool ready_ = false;
};

} // namespace starlume::frontend
