#pragma once
// GLSL sources of the renderer. Texture rows are stored from the top, so every shader samples at
// (u, 1 - v) and geometry keeps v = 0 at the bottom.

namespace starlume::frontend::shaders {

// Meshes: textured, lit by up to four lights (directional or point) over an ambient term,
// optionally clipped by a plane (the cross-section of a cutaway layer: through the cut the inside
// of the mesh shows, flat in the material's "_CrossColor", as the cut face). The fragment shader is
// compiled in variants (MeshPrograms.h) chosen by the defines CLIP, LIT, LIGHT_COUNT and
// POINT_LIGHTS, so that a draw pays only for what it uses: a discard anywhere in a shader costs
// the early depth test, and a loop over lights a draw does not have costs every pixel.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uTexST.zw + uTexST.xy;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec4 uLightPos[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform vec4 uClipPlane;
uniform vec4 uCrossColor;
out vec4 fragColor;
void main() {
#if CLIP
    if (dot(uClipPlane.xyz, vWorld) + uClipPlane.w > 0.0) discard;
    if (!gl_FrontFacing) {
        fragColor = uCrossColor;
        return;
    }
#endif
    vec4 base = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * uColor;
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < LIGHT_COUNT; ++i) {
#if POINT_LIGHTS
        vec3 L;
        float att = 1.0;
        if (uLightPos[i].w == 0.0) {
            L = -uLightPos[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            L = d / max(dist, 1e-5);
            att = clamp(1.0 - dist / max(uLightRange[i], 1e-5), 0.0, 1.0);
        }
        light += uLightColor[i] * max(dot(n, L), 0.0) * att;
#else
        light += uLightColor[i] * max(dot(n, -uLightPos[i].xyz), 0.0);
#endif
    }
    rgb *= light;
#endif
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

// Everything drawn from vertex lists: UI, lines, trails, particles, sprites, flares, the
// camera-image background.
inline constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kColorFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
}
)";

} // namespace starlume::frontend::shaders
