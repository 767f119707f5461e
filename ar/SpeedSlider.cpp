#include "ar/SpeedSlider.h"

#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
sl::Ref<SpeedSlider>& TheInstance() { return sl::WorldLocal<SpeedSlider, sl::Ref<SpeedSlider>>(); }
} // namespace

SpeedSlider* SpeedSlider::Instance() { return TheInstance().get(); }

void SpeedSlider::Awake() {
    TheInstance() = sl::Ref<SpeedSlider>(this);
    if (sl::Slider* s = slider.get()) changes_ = s->onValueChanged.Connect([this](float) { ChangeSpeed(); });
}

void SpeedSlider::ChangeSpeed() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    sl::Slider* s = slider.get();
    if (manager && s) manager->globalSpeed = s->value() * 70.f / 5.f;
}

void SpeedSlider::OnDestroy() {
    changes_.Disconnect();
    if (TheInstance().get() == this) TheInstance().reset();
}

void SpeedSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider);
}

} // namespace starlume
