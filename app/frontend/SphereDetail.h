#pragma once
// How finely a sphere is cut for the size it shows on screen. A small body far away needs far
// fewer triangles than a close one to keep its outline round: the coarsest cut whose flat edges
// stray at most half a pixel from the true circle is chosen, and a sphere too big for even the
// finest cut to meet that gets the finest one. The software renderer pays for every triangle it
// sets up, so the cards' and the explorer's small planets cost a quarter of the triangles they did.
namespace starlume::frontend {

struct SphereCut {
    int longitudeSegments;
    int latitudeSegments;
};

// The cuts from the coarsest to the finest (the finest is the built-in "sphere" mesh).
inline constexpr SphereCut kSphereCuts[] = {{12, 8}, {24, 16}, {48, 32}};
inline constexpr int kSphereCutCount = 3;

// The index in kSphereCuts for a sphere whose outline is `pixelRadius` pixels across its radius.
int SphereCutFor(float pixelRadius);

// How far, in pixels, a cut's polygon outline strays inside a circle of `pixelRadius` pixels.
float SphereOutlineError(const SphereCut& cut, float pixelRadius);

} // namespace starlume::frontend
