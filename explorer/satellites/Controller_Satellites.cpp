#include "explorer/satellites/Controller_Satellites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "catalogue/records/ListRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "explorer/bodies/NameMatch.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/Slider_Navigator.h"
#include "explorer/navigators/UiPoints.h"
#include "explorer/satellites/DimensionLabels.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {
namespace {

constexpr const char* kTargetNames[] = {"mercury", "venus",   "earth",  "moon",   "mars",    "asteroids",
                                        "ceres",   "jupiter", "saturn", "uranus", "neptune", "pluto"};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Spherical interpolation of two position vectors: direction and length both interpolated.
sl::Vector3 SlerpPosition(sl::Vector3 from, sl::Vector3 to, float t) {
    const float a = from.Magnitude(), b = to.Magnitude();
    if (a < 1e-6f || b < 1e-6f) return sl::Vector3::Lerp(from, to, t);
    const sl::Vector3 u = from / a, v = to / b;
    const float angle = std::acos(std::clamp(sl::Vector3::Dot(u, v), -1.f, 1.f));
    sl::Vector3 direction = sl::Vector3::Lerp(u, v, t).Normalized();
    if (angle > 1e-4f) {
        const float s = std::sin(angle);
        direction = u * (std::sin((1 - t) * angle) / s) + v * (std::sin(t * angle) / s);
    }
    return direction * (a + (b - a) * t);
}

float QuinticOut(float elapsed, float duration) {
    const float u = std::min(elapsed / duration, 1.f) - 1;
    return u * u * u * u * u + 1;
}

} // namespace

void Controller_Satellites::Start() {
    if (curSatellite) Focus(curSatellite.get());
    RefreshNumbering();
    tracking::TrackingKit::Instance().SetTrackingMode(tracking::TrackingMode::HandheldAR);
}

sl::Vector3 Controller_Satellites::OrbitCentre() const {
    return curSatellite ? curSatellite->transform()->position() : sl::Vector3::Zero();
}

void Controller_Satellites::Update() {
    BodyViewer::Update();
    const sl::Input& input = sl::World::Get().input();
    const float dt = sl::World::Get().time.deltaTime;
    if (isObjectInFocus) {
        if (input.GetKey("w")) dragY += 2 * dt;
        if (input.GetKey("s")) dragY -= 2 * dt;
        if (input.GetKey("a")) dragX -= 2 * dt;
        if (input.GetKey("d")) dragX += 2 * dt;
    }
    if (mainCamera) {
        if (const float wheel = input.mouseScrollDelta(); wheel != 0)
            Dolly(mainCamera->localPosition().z + wheel * 0.08f);
        if (const float spread = PinchSpread(); spread != 0) {
            sl::tween::Kill(mainCamera.get());
            Dolly(mainCamera->localPosition().z + spread);
        }
    }
    if (sl::GameObject* reset = button_resetTransform.get(); reset && curSatellite) {
        const sl::Quaternion r = curSatellite->transform()->rotation();
        reset->SetActive(std::fabs(sl::Quaternion::Dot(r, curSatellite->origRot)) < 0.99999f);
    }
}

void Controller_Satellites::PlaceZoomTarget(float distance) {
    BodyViewer::PlaceZoomTarget(distance);
    if (sl::Slider* zoom = slider.get(); zoom && mainCamera && isObjectInFocus)
        Dolly(std::lerp(kDollyFar, kDollyNear, zoom->normalizedValue()));
}

void Controller_Satellites::Dolly(float z) {
    if (mainCamera) mainCamera->SetLocalPosition({0, 0, std::clamp(z, kDollyFar, kDollyNear)});
}

void Controller_Satellites::FocusIndex(int index) {
    if (index >= 0 && index < static_cast<int>(satellites.size()) && satellites[index]) Focus(satellites[index].get());
}

void Controller_Satellites::Focus(Satellite* s) {
    if (!s) return;
    if (sl::Slider* zoom = slider.get()) zoom->SetValue(zoom->minValue);
    dragX = dragY = 0;
    if (zoomTarget) zoomTarget->SetLocalPosition(sl::Vector3::Zero());
    if (sl::Transform* cam = Camera()) cam->SetLocalPosition(sl::Vector3::Zero());
    curSatellite = sl::Ref<Satellite>(s);
    SetDescription();
    SetSatelliteTargets();
    SetSatellitesVisibility(false);
    s->gameObject()->SetActive(true);
    StopAllRoutines();
    const sl::Vector3 target = s->cameraPos ? s->cameraPos->position() : s->transform()->position();
    StartRoutine("CameraFocus", CameraFocus(target, s->lookPos));
    StartRoutine("FadeOutAudio", FadeOutAudio());
    ShowDimensions(!toggle_dimDisplay || toggle_dimDisplay->isOn());
    SetMeasurementUnit(s->dimensionsCanvas.get());
    if (sl::Slider* zoom = slider.get(); zoom && mainCamera) {
        zoom->SetValue(std::clamp(zoom->value(), zoom->minValue, zoom->maxValue));
        sl::tween::Kill(mainCamera.get());
        sl::tween::LocalMove(mainCamera.get(), {0, 0, std::clamp(zoom->normalizedValue() * -5, -5.f, 5.f)}, 0.3f);
    }
    RefreshNumbering(); // a pick on the picker as well as the buttons
}

void Controller_Satellites::RefreshNumbering() {
    if (sl::Text* text = numberingText.get(); text && curSatellite)
        text->text = std::to_string(curSatellite->index + 1) + "/" + std::to_string(satellites.size());
}

void Controller_Satellites::SetSatellitesVisibility(bool check) {
    for (const auto& s : satellites)
        if (s) s->gameObject()->SetActive(check);
}

void Controller_Satellites::ShowDimensions(bool show) {
    if (!curSatellite) return;
    if (sl::Transform* lines = curSatellite->dimensionsLines.get()) lines->gameObject()->SetActive(show);
    if (sl::GameObject* labels = curSatellite->dimensionsCanvas.get()) labels->SetActive(show);
}

sl::Routine Controller_Satellites::CameraFocus(sl::Vector3 targetPos, sl::Ref<sl::Transform> look) {
    sl::Transform* rig = camera_main.get();
    if (!rig) co_return;
    isObjectInFocus = false;
    CheckUI();
    const sl::Vector3 start = rig->position();
    for (float elapsed = 0; elapsed < 1; elapsed += sl::World::Get().time.deltaTime) {
        rig->SetPosition(SlerpPosition(start, targetPos, QuinticOut(elapsed, 1)));
        if (look) rig->LookAt(look->position());
        co_await sl::NextFrame();
    }
    rig->SetPosition(targetPos);
    if (look) rig->LookAt(look->position());
    isObjectInFocus = true;
    GetRayHit();
    GetZoomDistance();
    CheckUI();
}

sl::Routine Controller_Satellites::FadeOutAudio() {
    sl::AudioSource* source = audioSource_vo.get();
    if (!source) co_return;
    source->Stop();
    source->clip = CurrentClip();
    source->SetTime(0);
    co_await sl::WaitSeconds(0.5);
    PlayAudio(audioSource_vo.get(), CurrentClip());
}

void Controller_Satellites::DrawPicker(int index) {
    Slider_Navigator* picker = sliderNavigator.get();
    const int page = index / Slider_Navigator::kProbesPerPage;
    // Probes past the picker's pages are reached with the buttons only.
    if (!picker || page >= Slider_Navigator::kPages) return;
    const int band = index % Slider_Navigator::kProbesPerPage + 1;
    const float middle = static_cast<float>(band) * dial::kBand + dial::kBand / 2;
    PlaceOnArc(middle, picker->sliderHead.get());
    if (picker->img_sliderHead) PlaceOnArc(middle, picker->img_sliderHead->gameObject()->rectTransform());
    if (picker->img_fill) picker->img_fill->transform()->SetLocalEulerAngles({0, 0, -9.f * static_cast<float>(band)});
    for (std::size_t i = 0; i < picker->imgs_page.size(); ++i)
        if (picker->imgs_page[i]) picker->imgs_page[i]->SetActive(static_cast<int>(i) == page);
    picker->pageNumber = page;
    picker->index = band;
}

void Controller_Satellites::HandleButton_Navigation(int direction) {
    if (!curSatellite || satellites.empty()) return;
    const int count = static_cast<int>(satellites.size());
    int index = std::clamp(curSatellite->index, 0, count - 1);
    if (direction == -1) index = index == 0 ? count - 1 : index - 1;
    else if (direction == 1) index = index == count - 1 ? 0 : index + 1;
    DrawPicker(index);
    Satellite* current = curSatellite.get();
    current->transform()->SetPosition(current->origPos);
    current->transform()->SetRotation(current->origRot);
    FocusIndex(index);
}

void Controller_Satellites::SetSatelliteTargets() {
    for (const auto& marker : satelliteTargets) {
        if (!marker) continue;
        bool visited = false;
        if (curSatellite)
            for (SatelliteTarget t : curSatellite->satelliteTargets) {
                const auto i = static_cast<std::size_t>(t);
                visited = visited ||
                          (i < std::size(kTargetNames) && SameLetters(marker->gameObject()->name(), kTargetNames[i]));
            }
        marker->gameObject()->SetActive(visited);
    }
}

void Controller_Satellites::SetDescription() {
    if (!curSatellite) return;
    const std::string& name = curSatellite->gameObject()->name();
    const SatelliteData* entry = data_satellites ? FindByName(data_satellites->satellites, name) : nullptr;
    if (sl::Text* t = text_satelliteName.get()) t->text = name;
    if (sl::Text* t = text_description.get()) t->text = entry ? entry->description : std::string();
    const ProbeFacts* facts = nullptr;
    for (const ProbeFacts& f : probeFacts)
        if (f.name == name) facts = &f;
    if (sl::Text* t = text_detail.get()) t->text = facts ? facts->detail : std::string();
    if (sl::Text* t = text_detail2.get()) t->text = facts ? facts->detail2 : std::string();
}

void Controller_Satellites::SetMeasurementUnit(sl::GameObject* canvas) {
    if (!canvas || !curSatellite) return;
    const std::string& name = curSatellite->gameObject()->name();
    const SatelliteData* entry = nullptr;
    if (data_satellites)
        for (const SatelliteData& d : data_satellites->satellites)
            if (d.name == name) entry = &d;
    std::size_t i = 0;
    for (int c = 0; c < canvas->transform()->childCount(); ++c) {
        sl::Text* text = canvas->transform()->GetChild(c)->gameObject()->GetComponent<sl::Text>();
        if (!text) continue;
        // A label past the record's dimensions reads as a dimension of 0.
        const float metres = entry && i < entry->dimensions.size() ? entry->dimensions[i] : 0.f;
        text->text = DimensionLabel(metres, unit, i);
        ++i;
    }
}

void Controller_Satellites::HandleToggleGroup_DimensionsUnit(bool) {
    if (toggle_meters && toggle_meters->isOn()) unit = MeasurementUnit::Meters;
    if (toggle_feet && toggle_feet->isOn()) unit = MeasurementUnit::Feet;
    if (curSatellite) SetMeasurementUnit(curSatellite->dimensionsCanvas.get());
    CheckToggleAppearance(toggle_meters.get(), 0);
    CheckToggleAppearance(toggle_feet.get(), 0);
}

void Controller_Satellites::HandleToggle_DimensionsDisplay(bool check) {
    if (sl::Text* label = text_dimDisplay.get()) label->text = check ? "ON" : "OFF";
    ShowDimensions(check);
}

void Controller_Satellites::HandleToggleGroup_RightMenu(bool) {
    if (toggle_dimensions && toggle_dimensions->isOn()) {
        if (toggle_dimDisplay) toggle_dimDisplay->SetIsOn(true);
        HandleButton_ResetTransform();
    }
    for (sl::Toggle* t :
         {toggle_infoDisplay.get(), toggle_zoom.get(), toggle_navigation.get(), toggle_dimensions.get()})
        CheckToggleAppearance(t, 0.2f);
    CheckUI();
}

void Controller_Satellites::CheckUI() {
    const bool arrived = isObjectInFocus;
    auto on = [](const sl::Ref<sl::Toggle>& t) { return !t || t->isOn(); };
    CheckUIVisibility(canvas_slider.get(), arrived && on(toggle_zoom));
    CheckUIVisibility(canvas_zoom.get(), arrived && on(toggle_zoom));
    CheckUIVisibility(canvas_navSlider.get(), arrived && on(toggle_navigation));
    CheckUIVisibility(canvas_navigation.get(), arrived && on(toggle_navigation));
    CheckUIVisibility(canvas_info.get(), arrived && on(toggle_infoDisplay));
    CheckUIVisibility(canvas_dimensions.get(), arrived && toggle_dimensions && toggle_dimensions->isOn());
    CheckUIVisibility(canvas_general.get(), arrived);
    CheckUIVisibility(canvas_rightMenu.get(), arrived);
    CheckUIVisibility(canvas_dial.get(), arrived);
}

void Controller_Satellites::HandleButton_ResetTransform() {
    StopRoutine("ResetTransform");
    StartRoutine("ResetTransform", ResetTransform());
}

sl::Routine Controller_Satellites::ResetTransform() {
    sl::Ref<Satellite> probe = curSatellite;
    if (!probe) co_return;
    sl::Transform* t = probe->transform();
    const sl::Vector3 fromPos = t->position();
    const sl::Quaternion fromRot = t->rotation();
    for (float elapsed = 0; elapsed < 0.5f; elapsed += sl::World::Get().time.deltaTime) {
        const float k = QuinticOut(elapsed, 0.5f);
        t->SetPosition(sl::Vector3::Lerp(fromPos, probe->origPos, k));
        t->SetRotation(sl::Quaternion::Slerp(fromRot, probe->origRot, k));
        co_await sl::NextFrame();
        if (!probe) co_return;
    }
    t->SetPosition(probe->origPos);
    t->SetRotation(probe->origRot);
}

void Controller_Satellites::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, mainCamera, satellites, satelliteTargets, curSatellite, sliderNavigator, toggle_infoDisplay,
              toggle_dimensions, toggle_dimDisplay, toggle_meters, toggle_feet, canvas_navSlider, canvas_dimensions,
              canvas_general, canvas_rightMenu, canvas_dial, text_satelliteName, text_dimDisplay, text_detail,
              text_detail2, button_resetTransform, unit);
}

} // namespace starlume
