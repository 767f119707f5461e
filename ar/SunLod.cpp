#include "ar/SunLod.h"

#include <algorithm>

#include "ar/ParticleWalk.h"
#include "ar/PlanetsARManager.h"
#include "ar/ZoomOrbit.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

void SunLod::Start() {
    if (auto* r = GetComponent<sl::Renderer>()) {
        if (!r->sharedMaterials.empty()) sunMat = sl::Ref<sl::Material>(r->materialAt(0));
        if (r->sharedMaterials.size() > 1) atmos = sl::Ref<sl::Material>(r->materialAt(1));
    }
    redColor = {250, 10, 0, 255};
    yellowColor = {249, 175, 17, 255};
    brownColor = {115, 50, 0, 1};
    whiteColor = {255, 255, 100, 255};
    cam = tracking::TrackingKit::Instance().arCamera;
}

void SunLod::FixedUpdate() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    sl::GameObject* camera = cam.get();
    if (!manager || !camera) return;

    float d = sl::Vector3::Distance(camera->transform()->position(), transform()->position());
    if (manager->isMode2On) {
        ZoomOrbit* zoom = ZoomOrbit::Instance();
        float reversed = zoom ? zoom->ReversedZoom() : 1.f;
        d = d * 0.5f / std::max(reversed, 1e-3f); // a fully zoomed-in system must not divide by zero
    } else {
        d *= 0.8f;
    }
    atmosValAdd = d * 0.17f;
    colAlpha = d / 40.f - 0.3f;

    if (sl::GameObject* fx = sunFX.get()) {
        float s = std::clamp(1.6f - colAlpha, 0.f, 0.9f) * (manager->isMode2On ? 0.9f : 1.f);
        fx->transform()->SetLocalScale({s, s, s});
    }
    float t = (d - minDist) / 18.f;
    sl::Color c = t < 2 ? sl::Color::Lerp(redColor, yellowColor, t) : sl::Color::Lerp(yellowColor, whiteColor, t);
    sl::Color unit{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
    if (sl::Material* a = atmos.get()) {
        a->SetFloat("_R0", t / 1.5f);
        a->SetColor("_Color", unit);
    }
    if (sl::GameObject* fx = sunFX.get())
        ForEachParticleSystem(fx, [&](sl::ParticleSystem& ps) { ps.startColor = unit.WithAlpha(ps.startColor.a); });

    auto* glow = sunGlow.get() ? sunGlow->GetComponent<sl::SpriteRenderer>() : nullptr;
    if (glow) {
        sl::Color tint = glow->color.WithAlpha(colAlpha - 0.5f);
        glow->color = tint;
        if (auto* ray = sunRay.get() ? sunRay->GetComponent<sl::SpriteRenderer>() : nullptr) ray->color = tint;
    }
}

void SunLod::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, minDist, redColor, yellowColor, brownColor, whiteColor, atmos, sunMat, sunGlow, sunRay, atmosValAdd,
              cam, sunFX, colAlpha, minVal);
}

} // namespace starlume
