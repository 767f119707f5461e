#include "app/frontend/CardPanelFacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/ImageTargetBehaviour.h"

namespace starlume::frontend {
namespace {

// Between 0.6 and 1 screen pixel per canvas pixel: the panel is laid out for 1, and its smallest
// text is still readable at 0.6.
constexpr float kMinPixelsPerCanvasPixel = 0.6f, kMaxPixelsPerCanvasPixel = 1.f;
// At most about two card widths across (a card is 63 mm, 6.3 scene units): the panel belongs to
// its card's neighbourhood.
constexpr float kMaxPanelWidth = 13.f;

} // namespace

bool IsOnCard(const sl::Transform& canvas) {
    for (const sl::Transform* t = canvas.parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<tracking::ImageTargetBehaviour>()) return true;
    return false;
}

sl::Matrix4x4 FacingCorrection(const sl::Transform& canvas, const sl::Camera& camera, float viewportHeight) {
    const sl::Vector3 at = canvas.position();
    const sl::Transform* eye = camera.transform();
    const float authored = std::abs(canvas.lossyScale().x);
    float scale = authored;
    // Screen pixels per world unit at the panel's depth, from the camera's vertical projection.
    const float depth = sl::Vector3::Dot(at - eye->position(), eye->forward());
    const float focal = camera.ProjectionFor(1.f).at(1, 1) * 0.5f * viewportHeight;
    if (depth > 1e-3f && focal > 0)
        scale = std::clamp(scale, kMinPixelsPerCanvasPixel * depth / focal, kMaxPixelsPerCanvasPixel * depth / focal);
    const sl::RectTransform* rect = canvas.gameObject()->rectTransform();
    const sl::Rect area = rect ? rect->rect() : sl::Rect{};
    if (area.width > 0) scale = std::min(scale, kMaxPanelWidth / area.width);
    // A panel grown or shrunk keeps its lower edge where it was placed, clear of the body below it.
    const sl::Vector3 centre = at + eye->up() * (0.5f * area.height * (scale - authored));
    const sl::Matrix4x4 facing = sl::Matrix4x4::TRS(centre, eye->rotation(), {scale, scale, scale});
    return facing * canvas.localToWorldMatrix().Inverse();
}

} // namespace starlume::frontend
