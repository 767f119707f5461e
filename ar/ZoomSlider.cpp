#include "ar/ZoomSlider.h"

#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/ZoomOrbit.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
sl::Ref<ZoomSlider>& TheInstance() { return sl::WorldLocal<ZoomSlider, sl::Ref<ZoomSlider>>(); }
} // namespace

ZoomSlider* ZoomSlider::Instance() { return TheInstance().get(); }

void ZoomSlider::Awake() {
    TheInstance() = sl::Ref<ZoomSlider>(this);
    if (sl::Slider* s = slider.get()) changes_ = s->onValueChanged.Connect([this](float) { OnChangeSliderValue(); });
}

void ZoomSlider::OnDestroy() {
    changes_.Disconnect();
    if (TheInstance().get() == this) TheInstance().reset();
}

void ZoomSlider::SetSlider(float value) {
    if (sl::Slider* s = slider.get()) s->SetValue(value);
}

void ZoomSlider::OnChangeSliderValue() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (manager && manager->isMode2On) ResizeObject();
}

void ZoomSlider::ResizeObject() {
    sl::Slider* s = slider.get();
    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (!s || !manager) return;
    const float a = s->value() * 0.35f + 0.05f;
    sl::GameObject* target = zoomTarget.get();
    if (!target)
        if (sl::GameObject* sun = manager->sunCard.get())
            if (auto* marker = sun->GetComponent<PlanetMarkerScript>(); marker && marker->pivot)
                target = marker->pivot->gameObject();
    if (target) target->transform()->SetLocalScale({a, a, a});
    manager->currentSunScaling = a;
    if (ZoomOrbit* pinch = ZoomOrbit::Instance()) pinch->FollowSlider(s->value());
}

void ZoomSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider, zoomTarget);
}

} // namespace starlume
