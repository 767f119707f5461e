#include "ar/StarLod.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

void StarLod::Start() {
    cam = tracking::TrackingKit::Instance().arCamera;
    if (auto* r = GetComponent<sl::Renderer>(); r && r->sharedMaterials.size() > 1)
        atmos = sl::Ref<sl::Material>(r->materialAt(1));
}

void StarLod::FixedUpdate() {
    sl::GameObject* camera = cam.get();
    if (!camera) return;
    float d = sl::Vector3::Distance(camera->transform()->position(), transform()->position()) * 0.8f;
    atmosValAdd = d * 0.17f;
    if (sl::Material* a = atmos.get()) a->SetFloat("_R0", atmosValAdd - 4.f);
    if (sl::GameObject* fx = starFX.get(); fx && !isOverlay) {
        float s = std::clamp(1.6f - (d / 300.f - 0.3f), 0.f, 1.3f);
        fx->transform()->SetLocalScale({s, s, s});
    }
}

void StarLod::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isOverlay, atmos, atmosValAdd, cam, starFX);
}

} // namespace starlume
