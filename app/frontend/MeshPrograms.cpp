/*
 * Compiles one shader source into several programs by putting different defines in front of it,
 * and caches them in a fixed table. Get looks up the slot, builds on a miss and remembers a
 * failure so that it is not tried again.
 */
#include "app/frontend/MeshPrograms.h"

#include <algorithm>
#include <string>

#include "app/frontend/Shaders.h"
#include "engine/services/Log.h"

namespace starlume::frontend {

std::size_t MeshPrograms::Slot(const MeshVariant& v) {
    // Unlit takes 0 and ignores the light fields; lit takes 1 to 8, and clip adds 9, which fills
    // the 18 slots. Clip with three lights, one of them a point light, gives 9 + 1 + 4 + 1 = 15.
    const std::size_t lighting =
        v.lit ? 1 + static_cast<std::size_t>(2 * (std::clamp(v.lights, 1, MeshVariant::kMaxLights) - 1) + v.pointLights)
              : 0;
    return (v.clip ? 1 + 2 * MeshVariant::kMaxLights : 0) + lighting;
}

MeshProgram* MeshPrograms::Get(const MeshVariant& variant) {
    const std::size_t slot = Slot(variant);
    if (programs_[slot]) return programs_[slot].get();
    if (failed_[slot]) return nullptr;
    // The #version line must come first in GLSL, so it leads the defines. The light count is
    // clamped as in Slot, so that slot and program agree.
    const std::string defines = "#version 330 core\n#define CLIP " + std::to_string(variant.clip ? 1 : 0) +
                                "\n#define LIT " + std::to_string(variant.lit ? 1 : 0) + "\n#define LIGHT_COUNT " +
                                std::to_string(std::clamp(variant.lights, 1, MeshVariant::kMaxLights)) +
                                "\n#define POINT_LIGHTS " + std::to_string(variant.pointLights ? 1 : 0) + "\n";
    auto made = std::make_unique<MeshProgram>();
    std::string error;
    if (!made->program.Build(defines + shaders::kMeshVertex, defines + shaders::kMeshFragment, error)) {
        failed_[slot] = true;
        sl::log::Error("the mesh shader did not build: {}", error);
        return nullptr;
    }
    const ShaderProgram& p = made->program;
    made->viewProj = p.Uniform("uViewProj");
    made->texture = p.Uniform("uTex");
    made->ambient = p.Uniform("uAmbient");
    made->lightPos = p.Uniform("uLightPos");
    made->lightColor = p.Uniform("uLightColor");
    made->lightRange = p.Uniform("uLightRange");
    made->model = p.Uniform("uModel");
    made->normalMatrix = p.Uniform("uNormalMat");
    made->color = p.Uniform("uColor");
    made->emission = p.Uniform("uEmission");
    made->textureST = p.Uniform("uTexST");
    made->clipPlane = p.Uniform("uClipPlane");
    made->crossColor = p.Uniform("uCrossColor");
    programs_[slot] = std::move(made);
    return programs_[slot].get();
}

} // namespace starlume::frontend
