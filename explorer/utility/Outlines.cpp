/*
 * Computes the points of an ellipse and writes them straight into a line renderer's position list,
 * in the object's local space. Circle derives its segment count from its radius in Start and
 * reuses it for later redraws. The ring builds its points once and afterwards only moves its
 * texture.
 */
#include "explorer/utility/Outlines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/world/World.h"
#include "explorer/utility/TextureScroll.h"

namespace starlume {

void EllipsePoints(int segments, float xRadius, float otherRadius, bool vertical, std::vector<sl::Vector3>& out) {
    out.clear();
    if (segments <= 0) return;
    constexpr float kDegToRad = 0.017453292f;
    // The end is inclusive so that the last point falls on the first: with 36 segments, k = 36
    // gives 380 degrees, the same as 20.
    for (int k = 0; k <= segments; ++k) {
        const float a = (20.f + static_cast<float>(k) * 360.f / static_cast<float>(segments)) * kDegToRad;
        const float x = std::sin(a) * xRadius, other = std::cos(a) * otherRadius;
        out.push_back(vertical ? sl::Vector3{x, other, 0} : sl::Vector3{x, 0, other});
    }
}

void Circle::Start() {
    if (!line) line = sl::Ref<sl::LineRenderer>(GetComponent<sl::LineRenderer>());
    // A radius of 250 gives 25 segments, while 25 gives 2 and is raised to 3.
    segments = std::max(static_cast<int>(xradius) / 10, kMinSegments);
    if (line) {
        line->useWorldSpace = false;
        // Scales the width in place, so a second run would multiply it again.
        line->startWidth *= 15; // the outline's width multiplier
        line->endWidth *= 15;
    }
    Draw();
    isInitialized = true;
}

void Circle::OnEnable() {
    // Before Start has run, segments isn't worked out yet, so that enable is left to Start.
    if (isInitialized) Draw();
}

void Circle::Draw() {
    if (line) EllipsePoints(segments, xradius, yradius, true, line->positions);
}

void Circle::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, segments, xradius, yradius, line, isInitialized);
}

void CircleLineRenderer::Start() {
    if (!line) line = sl::Ref<sl::LineRenderer>(GetComponent<sl::LineRenderer>());
    if (line) {
        line->useWorldSpace = false;
        EllipsePoints(std::max(segments, Circle::kMinSegments), xRadius, zRadius, false, line->positions);
    }
    sceneStart_ = static_cast<float>(sl::World::Get().time.time);
}

void CircleLineRenderer::Update() {
    sl::Material* m = line ? line->sharedMaterial() : nullptr;
    if (!m) return;
    const float since = static_cast<float>(sl::World::Get().time.time) - sceneStart_;
    // After 0.3 s the offset is -1.2, which wraps to 0.8.
    m->SetTextureOffset("_MainTex", {WrapOffset(-4 * since), 0});
    m->SetTextureScale("_MainTex", {n, 1});
}

void CircleLineRenderer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, segments, xRadius, zRadius, n, line);
}

} // namespace starlume
