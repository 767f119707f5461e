#include "ar/SpeedSlider.h"

#include "ar/PlanetsARManager.h"
#include "engine/fields/Fields.h"

namespace starlume {
namespace {
sl::Ref<SpeedSlider> g_instance;
}

SpeedSlider* SpeedSlider::Instance() { return g_instance.get(); }

void SpeedSlider::Awake() {
    g_instance = sl::Ref<SpeedSlider>(this);
    if (sl::Slider* s = slider.get()) {
        handler_ = s->onValueChanged.Add([this](float) { ChangeSpeed(); }, this);
        boundTo_ = slider;
    }
}

void SpeedSlider::ChangeSpeed() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    sl::Slider* s = slider.get();
    if (manager && s) manager->globalSpeed = s->value() * 70.f / 5.f;
}

void SpeedSlider::OnDestroy() {
    if (sl::Slider* s = boundTo_.get()) s->onValueChanged.Remove(handler_);
    if (g_instance.get() == this) g_instance.reset();
}

void SpeedSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider);
}

} // namespace starlume
