#include "ar/panels/PanelScreenSize.h"

#include <algorithm>
#include <cmath>

#include "ar/GlobalARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {
namespace {

// The widest canvas the holder carries, in canvas units.
float PanelWidth(const sl::Transform& holder) {
    float width = 0;
    for (const sl::Transform* child : holder.children())
        if (const sl::RectTransform* rect = child->gameObject()->rectTransform())
            width = std::max(width, rect->rect().width);
    return width;
}

// The tallest canvas the holder carries, in canvas units.
float PanelHeight(const sl::Transform& holder) {
    float height = 0;
    for (const sl::Transform* child : holder.children())
        if (const sl::RectTransform* rect = child->gameObject()->rectTransform())
            height = std::max(height, rect->rect().height);
    return height;
}

// Whether another tracked card than the holder's own stands, as the camera sees it, between
// screen x `fromX` and `toX` within `halfHeight` pixels of `y`: a panel there would cover it.
bool CoversAnotherCard(const sl::Camera& camera, const sl::Transform& holder, float fromX, float toX, float y,
                       float halfHeight) {
    const GlobalARManager* monitor = GlobalARManager::instance();
    if (!monitor) return false;
    for (const sl::Ref<tracking::ImageTargetBehaviour>& tracked : monitor->activeTrackables) {
        const sl::Component* card = tracked.get();
        if (!card || holder.IsChildOf(card->transform())) continue;
        const sl::Vector3 p = camera.WorldToScreenPoint(card->transform()->position());
        if (p.z > 0 && p.x >= fromX && p.x <= toX && std::abs(p.y - y) <= halfHeight) return true;
    }
    return false;
}

} // namespace

void PanelScreenSize::LateUpdate() {
    sl::GameObject* cameraObject = tracking::TrackingKit::Instance().arCamera.get();
    sl::Camera* camera = cameraObject ? cameraObject->GetComponent<sl::Camera>() : sl::Camera::main();
    if (!camera) return;
    const sl::Screen& screen = sl::Service<sl::Screen>();
    if (screen.width <= 0 || screen.height <= 0) return;
    const sl::Transform* eye = camera->transform();
    const sl::Transform* body = model.get();
    const sl::Vector3 centre = body ? body->position() : transform()->parent()->position();
    const float depth = sl::Vector3::Dot(centre - eye->position(), eye->forward());
    if (depth <= camera->nearClipPlane) return;
    // World units per screen pixel at the body's depth, and pixels per unit of a screen canvas
    // (the canvases' scale for a window of this size: the mean of its width and height ratios).
    const float worldPerPixel =
        2 * depth * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.f) / static_cast<float>(screen.height);
    const float pixelsPerUnit =
        std::sqrt(static_cast<float>(screen.width) / 1280.f * static_cast<float>(screen.height) / 720.f);
    const float screenScale = worldPerPixel * pixelsPerUnit;
    float scale = screenScale;
    const float width = PanelWidth(*transform());
    if (width > 0) scale = std::max(std::min(scale, maxWidth / width), minShare * screenScale);
    transform()->SetLocalScale(sl::Vector3::One() * (scale / std::max(1e-6f, transform()->parent()->lossyScale().x)));
    const float radius = body ? body->lossyScale().x * 0.5f : 0;
    if (above) {
        const float height = PanelHeight(*transform()) * scale;
        transform()->SetPosition(centre + eye->up() * (radius + gap * scale + height / 2));
        return;
    }
    // The panel's left edge is at the holder. Where its right edge would leave the window, or the
    // panel would cover another card lying to the right (a moon brought up to its planet), it goes
    // to the body's left instead, if it fits there.
    const sl::Vector3 right = eye->right();
    sl::Vector3 at = centre + right * (radius + gap * scale);
    if (width > 0) {
        const sl::Vector3 start = camera->WorldToScreenPoint(at);
        const float end = camera->WorldToScreenPoint(at + right * (width * scale)).x;
        const float halfHeight = PanelHeight(*transform()) * scale / worldPerPixel / 2;
        const float screenWidth = static_cast<float>(screen.width);
        if (end > screenWidth || CoversAnotherCard(*camera, *transform(), start.x, end, start.y, halfHeight)) {
            const sl::Vector3 left = centre - right * (radius + gap * scale + width * scale);
            if (camera->WorldToScreenPoint(left).x >= 0) at = left;
            else if (end > screenWidth) {
                // Neither side holds it (a narrow window): it stands centred under the body.
                const float height = PanelHeight(*transform()) * scale;
                at = centre - right * (width * scale / 2) - eye->up() * (radius + gap * scale + height / 2);
            }
        }
    }
    transform()->SetPosition(at);
}

void PanelScreenSize::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, model, gap, maxWidth, minShare, above);
}

} // namespace starlume
