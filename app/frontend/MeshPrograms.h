#pragma once
// The mesh shader in the variants the scene's draws need: with or without the cross-section
// clip, lit or unlit, for the number of lights the scene has and whether any of them is a point
// light. Each variant is built on first use, with its uniform locations looked up once.
#include <array>
#include <cstdint>
#include <memory>

#include "app/frontend/GlObjects.h"

namespace starlume::frontend {

struct MeshVariant {
    static constexpr int kMaxLights = 4;
    bool clip = false;
    bool lit = true;
    int lights = 1; // 1 .. kMaxLights, when lit
    bool pointLights = false; // when lit: some light is a point light
};

struct MeshProgram {
    ShaderProgram program;
    // Set once per pass.
    GLint viewProj = -1, texture = -1, ambient = -1, lightPos = -1, lightColor = -1, lightRange = -1;
    // Set per draw.
    GLint model = -1, normalMatrix = -1, color = -1, emission = -1, textureST = -1, clipPlane = -1, crossColor = -1;
    std::uint64_t pass = 0; // the pass whose uniforms it holds
};

class MeshPrograms {
public:
    // The variant's program, built on first use; null (with the error logged once) when it does
    // not build.
    MeshProgram* Get(const MeshVariant& variant);

private:
    static std::size_t Slot(const MeshVariant& variant);
    static constexpr std::size_t kSlots = 2 * (1 + 2 * MeshVariant::kMaxLights);
    std::array<std::unique_ptr<MeshProgram>, kSlots> programs_;
    std::array<bool, kSlots> failed_{};
};

} // namespace starlume::frontend
