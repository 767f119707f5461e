// The camera controller's dials and their buttons: rotation speed, lighting, the Earth's day and
// night, the three volumes, the narration button and the planets' revolution speeds.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/UniversalBGM.h"
#include "catalogue/records/HeavenlyBody.h"
#include "engine/core/GameObject.h"
#include "engine/services/Settings.h"
#include "engine/tween/Tweens.h"
#include "explorer/CamController.h"
#include "explorer/HeavenlyObject.h"
#include "explorer/navigators/QuarterRadialSlider.h"

namespace starlume {
namespace {

// Value = 4 x the dial's fill, the dial covering a quarter turn.
void FromFill(const sl::Ref<QuarterRadialSlider>& head, const sl::Ref<sl::Slider>& slider) {
    if (head && head->img_fill && slider) slider->SetNormalizedValue(4 * head->img_fill->fillAmount);
}

void Redraw(const sl::Ref<QuarterRadialSlider>& head, const sl::Ref<sl::Slider>& slider) {
    if (head && slider) head->Set(slider->normalizedValue());
}

float Normalized(const sl::Ref<sl::Slider>& slider) { return slider ? slider->normalizedValue() : 0.f; }

sl::Material* MaterialOn(sl::Transform* t) {
    auto* renderer = t ? t->gameObject()->GetComponent<sl::Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

} // namespace

// =============================================================================================
// Rotation speed
// =============================================================================================

void CamController::HandleDrag_PlanetRotation() { FromFill(button_sliderHead_rotation, slider_planetRot); }

void CamController::HandleSlider_PlanetRotation(float val) {
    if (state == 1)
        if (HeavenlyObject* body = FocusedHeavenlyObject()) body->rotSpdMultiplier = val;
    if (const float n = Normalized(slider_planetRot); n > 0) curRotSpdMultiplier = n;
    Redraw(button_sliderHead_rotation, slider_planetRot);
}

void CamController::HandleButton_RotationForward(bool isFastFwd) {
    if (sl::Slider* s = slider_planetRot.get()) s->SetNormalizedValue(isFastFwd ? 1.f : s->normalizedValue() + 0.1f);
}

void CamController::HandleButton_RotationDefault() {
    const HeavenlyObject* body = FocusedHeavenlyObject();
    if (sl::Slider* s = slider_planetRot.get(); s && body) s->SetNormalizedValue(1 - body->speedPercent);
}

// =============================================================================================
// Lighting and the Earth's day and night
// =============================================================================================

void CamController::HandleDrag_Lighting() { FromFill(button_sliderHead_lighting, slider_lighting); }

void CamController::HandleSlider_Lighting(float val) {
    const int index = PlanetIndex();
    if (sl::Material* atmosphere = MaterialOn(currentBody._atmosphere.get()))
        atmosphere->SetFloat("_Intensity", val >= 1 ? curAtmosIntensity : curAtmosIntensity * val);
    sl::Material* surface = MaterialOn(currentBody._meshLOD0.get());
    sl::Transform* layer =
        currentBody._mesh && currentBody._mesh->childCount() > 1 ? currentBody._mesh->GetChild(1) : nullptr;
    sl::Light* spot = currentBody._spotlight.get();
    if (index == 2) {
        if (sl::Material* clouds = MaterialOn(layer)) clouds->SetFloat("_Whiteness", val);
        if (surface) surface->SetFloat("_Lightness", val > 1 ? val + (1 - val) * (1 - val) : val);
        if (spot) spot->intensity = val;
    } else if (surface) {
        surface->SetFloat("_Lightness", val);
    }
    if (index == 4 && spot) spot->intensity = val * 8;
    if (index >= 5 && index <= 7) {
        if (sl::Material* rings = MaterialOn(layer)) rings->SetColor("_EmissionColor", sl::Color::White() * val);
        if (spot) spot->intensity = val * 8;
    }
    if (sl::Text* percent = text_lightPercent.get())
        percent->text = std::to_string(static_cast<int>(std::lround(Normalized(slider_lighting) * 100))) + "%";
    Redraw(button_sliderHead_lighting, slider_lighting);
}

void CamController::HandleButton_LightingDefault() {
    if (sl::Slider* s = slider_lighting.get()) s->SetValue(1);
}

void CamController::HandleButton_LightingRealistic() {
    const int index = PlanetIndex();
    if (sl::Slider* s = slider_lighting.get(); s && index >= 0 && index < static_cast<int>(objectData.size()))
        if (const auto& record = objectData[static_cast<std::size_t>(index)]) s->SetValue(record->lightness);
}

void CamController::HandleSlider_EarthDayNight(float val) {
    if (sl::Transform* light = currentBody._light.get()) light->SetLocalEulerAngles({0, val, 0});
}

// =============================================================================================
// Volumes and the narration
// =============================================================================================

void CamController::StoreVolumes() {
    UniversalBGM* bgm = UniversalBGM::instance();
    sl::Settings& settings = sl::Settings::Shared();
    const std::pair<const sl::Ref<sl::Slider>*, std::string_view> volumes[] = {
        {&slider_volumeBGM, UniversalBGM::kKeyBGM},
        {&slider_volumeVO, UniversalBGM::kKeyVO},
        {&slider_volumeAmbient, UniversalBGM::kKeyAmbient},
    };
    for (const auto& [slider, key] : volumes) {
        if (!*slider) continue;
        const float v = (*slider)->normalizedValue();
        settings.SetFloat(key, v); // the world writes the store at the end of the frame
        if (!bgm) continue;
        if (key == UniversalBGM::kKeyBGM) bgm->volumeBGM = v;
        else if (key == UniversalBGM::kKeyVO) bgm->volumeVO = v;
        else bgm->volumeAmbient = v;
    }
}

void CamController::HandleDrag_VolumeVO() { FromFill(button_sliderHead_volumeVO, slider_volumeVO); }
void CamController::HandleDrag_VolumeAmbient() { FromFill(button_sliderHead_volumeAmbient, slider_volumeAmbient); }
void CamController::HandleDrag_VolumeBGM() { FromFill(button_sliderHead_volumeBGM, slider_volumeBGM); }

// Each volume is stored when its own dial moves, not only the music's.
void CamController::HandleSlider_VolumeVO(float) {
    if (sl::AudioSource* vo = audioSource_VO.get()) vo->volume = Normalized(slider_volumeVO);
    StoreVolumes();
    Redraw(button_sliderHead_volumeVO, slider_volumeVO);
}

void CamController::HandleSlider_VolumeAmbient(float) {
    if (sl::AudioSource* ambient = audioSource_ambient.get())
        ambient->volume = Normalized(slider_volumeAmbient) * (PlanetIndex() == 1 ? 0.5f : 1.f);
    StoreVolumes();
    Redraw(button_sliderHead_volumeAmbient, slider_volumeAmbient);
}

void CamController::HandleSlider_VolumeBGM(float) {
    if (sl::AudioSource* music = audioSource_BGM.get()) music->volume = Normalized(slider_volumeBGM);
    StoreVolumes();
    Redraw(button_sliderHead_volumeBGM, slider_volumeBGM);
}

void CamController::HandleToggleGroup_Audio(bool) {
    auto on = [](const sl::Ref<sl::Toggle>& t) { return t && t->isOn(); };
    if (panel_slider_volumeVO) panel_slider_volumeVO->SetActive(on(toggle_VO));
    if (panel_slider_volumeAmbient) panel_slider_volumeAmbient->SetActive(on(toggle_Ambient));
    if (panel_slider_volumeBGM) panel_slider_volumeBGM->SetActive(on(toggle_BGM));
    for (const auto* toggle : {&toggle_VO, &toggle_Ambient, &toggle_BGM})
        if (*toggle)
            if (sl::Graphic* face = (*toggle)->targetGraphic.get()) face->color.a = (*toggle)->isOn() ? 1.f : 0.f;
}

void CamController::HandleButton_PlayVO() {
    sl::AudioSource* vo = audioSource_VO.get();
    if (!vo) return;
    if (vo->isPlaying()) {
        vo->Pause();
    } else if (vo->clip) {
        const double at = vo->time();
        vo->Play();
        vo->SetTime(at);
    }
}

// =============================================================================================
// Revolution
// =============================================================================================

float CamController::RevolutionMultiplier(float v) { return v <= 1 ? v : v * v * v * v; }

float CamController::RevolutionSliderValue(float m) { return m <= 1 ? m : std::sqrt(std::sqrt(m)); }

void CamController::HandleDrag_Revolution() { FromFill(button_sliderHead_revolution, slider_revolution); }

void CamController::HandleSlider_Revolution(float val) {
    const float m = RevolutionMultiplier(val);
    if (toggle_revGen && toggle_revGen->isOn()) {
        for (const auto& planet : planets)
            if (planet)
                if (auto* body = planet->gameObject()->GetComponent<HeavenlyObject>()) body->revSpdModifier = m;
    } else if (sl::Transform* planet = curOrbitPlanetIndex >= 0 ? PlanetAt(curOrbitPlanetIndex) : nullptr;
               planet && curOrbitPlanetIndex < kPlanets) {
        if (auto* body = planet->gameObject()->GetComponent<HeavenlyObject>()) body->revSpdModifier = m;
    }
    if (isSliderChangeAllowed) {
        Redraw(button_sliderHead_revolution, slider_revolution);
        isSliderChangeAllowed = false;
    }
}

void CamController::HandleButton_RevolDefault() {
    isSliderChangeAllowed = true;
    if (sl::Slider* s = slider_revolution.get()) s->SetValue(1);
}

void CamController::HandleToggleGroup_RevolutionMode(bool) {
    sl::Slider* slider = slider_revolution.get();
    if (!slider) return;
    if (toggle_revGen && toggle_revGen->isOn()) {
        isSliderChangeAllowed = true;
        slider->SetValue(lastGenRevSpd);
    } else if (toggle_revIndiv && toggle_revIndiv->isOn()) {
        lastGenRevSpd = slider->value();
        if (sl::Transform* planet =
                curOrbitPlanetIndex >= 0 && curOrbitPlanetIndex < kPlanets ? PlanetAt(curOrbitPlanetIndex) : nullptr)
            if (auto* body = planet->gameObject()->GetComponent<HeavenlyObject>()) {
                isSliderChangeAllowed = true;
                // The dial shows the planet's own multiplier: reading it back gives it unchanged.
                slider->SetValue(RevolutionSliderValue(body->revSpdModifier));
            }
    }
    Redraw(button_sliderHead_revolution, slider_revolution);
    for (const auto* toggle : {&toggle_revGen, &toggle_revIndiv})
        if (*toggle)
            if (sl::Graphic* face = (*toggle)->targetGraphic.get()) face->color.a = (*toggle)->isOn() ? 1.f : 0.f;
}

void CamController::HandleToggleGroup_OrbitPlanetToggles(sl::Toggle* toggle) {
    if (!toggle) return;
    if (!toggle->isOn()) {
        // The chosen planet tapped again (its group lets it switch off): no planet, and every
        // planet's speed together.
        const bool anyOn = std::any_of(toggles_planetSymbols.begin(), toggles_planetSymbols.end(),
                                       [](const sl::Ref<sl::Toggle>& t) { return t && t->isOn(); });
        if (toggle == lastPlanetToggle.get() && !anyOn) {
            lastPlanetToggle = nullptr;
            HandleButton_DeselectPlanet();
        }
        return;
    }
    const bool none = toggle_planetDummy && toggle_planetDummy->isOn();
    const bool xray = toggle_xray && toggle_xray->isOn();
    int chosen = -1;
    for (std::size_t i = 0; i < toggles_planetSymbols.size(); ++i) {
        sl::Toggle* symbol = toggles_planetSymbols[i].get();
        if (!symbol) continue;
        const bool lit = symbol->isOn() || none;
        if (auto* face = symbol->targetGraphic.get()) face->color.a = lit ? 1.f : 0.2f;
        if (symbol->isOn()) chosen = static_cast<int>(i);
        sl::Transform* planet = PlanetAt(static_cast<int>(i));
        auto* body = planet ? planet->gameObject()->GetComponent<HeavenlyObject>() : nullptr;
        sl::LineRenderer* line = i < orbitLines.size() ? orbitLines[i].get() : nullptr;
        if (!body || !line) continue;
        body->orbitLineColorNormal.a = symbol->isOn() ? 0.7f : 0.2f;
        if (sl::Material* m = line->material())
            m->SetColor("_Color", symbol->isOn() || !xray ? body->orbitLineColorNormal : body->orbitLineColorXray);
        if (symbol->isOn() && i < text_planetNames.size() && text_planetNames[i])
            if (auto* flash = text_planetNames[i]->gameObject()->GetComponentInChildren<sl::Image>(true)) {
                flash->color = sl::Color::White();
                sl::tween::Fade(flash, 0, 2)->SetEase(sl::Ease::Linear);
            }
    }
    curOrbitPlanetIndex = none ? -1 : chosen;
    if (sl::Toggle* one = toggle_revIndiv.get()) {
        one->interactable = !none;
        if (auto* label = one->gameObject()->GetComponentInChildren<sl::Text>(true)) label->color.a = none ? 0.5f : 1.f;
    }
    lastPlanetToggle = none ? sl::Ref<sl::Toggle>() : sl::Ref<sl::Toggle>(toggle);
    if (toggle_revIndiv && toggle_revIndiv->isOn() && curOrbitPlanetIndex >= 0)
        if (sl::Transform* planet = PlanetAt(curOrbitPlanetIndex))
            if (auto* body = planet->gameObject()->GetComponent<HeavenlyObject>(); body && slider_revolution) {
                isSliderChangeAllowed = true;
                slider_revolution->SetValue(RevolutionSliderValue(body->revSpdModifier));
                Redraw(button_sliderHead_revolution, slider_revolution);
            }
}

void CamController::HandleButton_DeselectPlanet() {
    if (toggle_planetDummy) toggle_planetDummy->SetIsOn(true);
    if (toggle_revGen) toggle_revGen->SetIsOn(true);
}

} // namespace starlume
