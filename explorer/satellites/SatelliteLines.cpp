#include "explorer/satellites/SatelliteLines.h"

#include "engine/core/Fields.h"

namespace starlume {

sl::Vector3 SatelliteLinerendererSetup::GetPoint(int pointIndex) const {
    if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size()) || !points[pointIndex])
        return sl::Vector3::Zero();
    return points[pointIndex]->localPosition();
}

void SatelliteLinerendererSetup::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, points);
}

void LinerendererScript::Start() {
    if (!lr) lr = sl::Ref<sl::LineRenderer>(GetComponent<sl::LineRenderer>());
    if (!lr || !sls) return;
    lr->SetPositionCount(2);
    lr->SetPosition(0, sls->GetPoint(pointA));
    lr->SetPosition(1, sls->GetPoint(pointB));
}

void LinerendererScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, pointA, pointB, sls, lr);
}

void DimensionLines::PlotPoints() {
    const sl::Vector3 at = transform()->localPosition();
    const float a = at.x + scaleX * 0.5f, b = at.y + scaleY * 0.5f;
    const sl::Vector3 corners[4] = {{a, b, 0}, {a, -b, 0}, {-a, -b, 0}, {-a, b, 0}};
    for (std::size_t i = 0; i < points.size() && i < 4; ++i)
        if (points[i]) points[i]->SetLocalPosition(corners[i]);
    for (std::size_t i = 0; i < lineRenderers.size() && i < 4; ++i) {
        sl::LineRenderer* line = lineRenderers[i].get();
        if (!line) continue;
        line->SetPositionCount(2);
        line->SetPosition(0, corners[i]);
        line->SetPosition(1, corners[(i + 1) % 4]);
    }
}

void DimensionLines::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, scaleX, scaleY, offsetSpeed, x, lineRenderers, points);
}

} // namespace starlume
