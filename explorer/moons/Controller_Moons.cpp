/*
 * Keeps one moon of the chosen planet in view and ties the planet toggles, moon toggles, picker
 * and camera to that choice. A planet choice refills moonGroup and focuses its first moon; one
 * frame later the visible moon toggles are collected and the first is switched on, which settles
 * the numbering. moonGroup and toggles_curMoons are matched by position, so both must keep the
 * same order. Focus is the common way to a moon: it stops the running routines before starting its
 * own, so a routine that has to survive a focus must be started after it.
 */
#include "explorer/moons/Controller_Moons.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "catalogue/records/ListRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "explorer/bodies/NameMatch.h"
#include "explorer/navigators/Slider_Navigator_Moons.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

// The match is exact and case-sensitive, so "triton" would count as "Regular".
const char* Controller_Moons::MoonType(std::string_view moonName) {
    return moonName == "Triton" || moonName == "Phoebe" ? "Irregular" : "Regular";
}

// Reads the number after the second underscore, up to a third one or the end of the name: "a_b_4"
// and "a_b_4_c" both give 4. A name with fewer than two underscores, or with no number in that
// place, gives -1, which equals no planet group's index.
int Controller_Moons::PlanetOfToggle(const sl::Toggle& toggle) {
    const std::string& name = toggle.gameObject()->name();
    const auto first = name.find('_');
    const auto second = first == std::string::npos ? first : name.find('_', first + 1);
    if (second == std::string::npos) return -1;
    // With no third underscore end is npos; the length is then huge and substr cuts it at the end
    // of the name.
    const auto end = name.find('_', second + 1);
    const std::string_view part = std::string_view(name).substr(second + 1, end - second - 1);
    int planet = -1;
    // from_chars leaves planet untouched when it finds no number, so the -1 set above is the
    // failure result.
    std::from_chars(part.data(), part.data() + part.size(), planet);
    return planet;
}

void Controller_Moons::Start() {
    // The first group is taken from the siblings of the preset moon, so Focus below can hide them
    // all but that one.
    if (curMoon && curMoon->transform()->parent())
        for (int i = 0; i < curMoon->transform()->parent()->childCount(); ++i)
            if (auto* m = curMoon->transform()->parent()->GetChild(i)->gameObject()->GetComponent<Moon>())
                moonGroup.emplace_back(m);
    toggles_curMoons.clear();
    GetRayHit();
    GetZoomDistance();
    CheckUI();
    if (curMoon) {
        Focus(curMoon.get());
        if (sl::Text* t = text_planet.get()) t->text = MoonPlanetName(curMoon->planet);
    }
    RefreshNumbering();
    tracking::TrackingKit::Instance().SetTrackingMode(tracking::TrackingMode::HandheldAR);
}

void Controller_Moons::Update() {
    BodyViewer::Update();
    // Zero means no change is pending. A button press sets a tiny positive value, which starts the
    // count here, and a further press starts it over, so quick presses step through several
    // planets but load only the last.
    if (navTimer > 0) {
        navTimer += sl::World::Get().time.deltaTime;
        if (navTimer > kNavigationDelay) {
            navTimer = 0;
            CheckPlanetToggle(curNavIndex);
        }
    }
}

// Writes for example "2/5": the moon's position counted from 1, then the number of children under
// the planet's group. Leaves the text alone when the index or the group is not valid.
void Controller_Moons::RefreshNumbering() {
    sl::Text* text = numberingText.get();
    if (!text || curNavIndex < 0 || curNavIndex >= static_cast<int>(planets.size()) || !planets[curNavIndex]) return;
    text->text = std::to_string(curMoonIndex) + "/" + std::to_string(planets[curNavIndex]->childCount());
}

// Acts on the moons in moonGroup only, so what it shows or hides depends on which group was loaded
// last.
void Controller_Moons::SetPlanetsVisbility(bool check) {
    for (const auto& m : moonGroup)
        if (m) m->gameObject()->SetActive(check);
}

void Controller_Moons::HandleToggleGroup_Planets(bool) {
    // Switches the outgoing group's moons back on while moonGroup still lists them; once it is
    // refilled below, they can no longer be reached through it.
    SetPlanetsVisbility(true);
    for (std::size_t i = 0; i < toggles_planet.size() && i < planets.size(); ++i) {
        sl::Toggle* toggle = toggles_planet[i].get();
        sl::Transform* group = planets[i].get();
        if (!toggle || !group) continue;
        group->gameObject()->SetActive(toggle->isOn());
        // A chosen group without children is shown but leaves the current planet, moon list and
        // moon as they were.
        if (toggle->isOn() && group->childCount() > 0) {
            curNavIndex = static_cast<int>(i);
            moonGroup.clear();
            for (int c = 0; c < group->childCount(); ++c)
                if (auto* m = group->GetChild(c)->gameObject()->GetComponent<Moon>()) moonGroup.emplace_back(m);
            if (!moonGroup.empty()) curMoon = moonGroup.front();
        }
        CheckToggleAppearance(toggle, 0.2f);
    }
    // moonGroup now holds the new planet's moons: all are hidden, then only the current one is
    // shown.
    SetPlanetsVisbility(false);
    if (!curMoon) return;
    curMoon->gameObject()->SetActive(true);
    Focus(curMoon.get());
    if (sl::Text* t = text_planet.get()) t->text = MoonPlanetName(curMoon->planet);
    curMoonIndex = 0;
    RefreshNumbering();
    // Has to come after Focus, whose StopAllRoutines would otherwise cancel this routine before it
    // ran.
    StartRoutine("IESetToggles", IESetToggles());
}

// Keeps the order of toggles_moons, because a toggle's position here picks the moon in moonGroup.
// A toggle under an inactive parent is left out too.
void Controller_Moons::ActiveMoonToggles() {
    toggles_curMoons.clear();
    for (const auto& t : toggles_moons)
        if (t && t->gameObject()->activeInHierarchy()) toggles_curMoons.push_back(t);
}

sl::Routine Controller_Moons::IESetToggles() {
    // CheckPlanetToggle shows the new planet's moon toggles only after the planet handler has
    // returned. Reading them at once would still find the previous planet's.
    co_await sl::NextFrame();
    ActiveMoonToggles();
    if (toggles_curMoons.empty()) co_return; // a planet whose moons have no toggles keeps its first moon
    // Cleared without notifying, so the moon handler does not run once for each toggle while the
    // set is half changed.
    for (std::size_t i = 1; i < toggles_curMoons.size(); ++i) toggles_curMoons[i]->SetIsOnWithoutNotify(false);
    sl::Toggle* first = toggles_curMoons.front().get();
    // A toggle that is already on would not change by being switched on, so the handler is called
    // directly.
    if (first->isOn()) HangleToggleGroup_Moons(true);
    else first->SetIsOn(true);
}

void Controller_Moons::HangleToggleGroup_Moons(bool) {
    ActiveMoonToggles();
    // Frees the toggle locked by the previous choice before the loop locks the new one.
    for (const auto& t : toggles_curMoons) t->interactable = true;
    for (std::size_t i = 0; i < toggles_curMoons.size(); ++i) {
        sl::Toggle* toggle = toggles_curMoons[i].get();
        CheckToggleAppearance(toggle, 0.2f);
        if (!toggle->isOn()) continue;
        // The third toggle focuses moonGroup[2] and gives the number 3. A toggle without a
        // matching moon still sets the number but moves nothing.
        if (i < moonGroup.size() && moonGroup[i]) Focus(moonGroup[i].get());
        curMoonIndex = static_cast<int>(i) + 1;
        toggle->interactable = false; // the moon in view cannot be chosen again
    }
    RefreshNumbering();
}

// Works from curNavIndex and ignores its argument. The planet toggle is dealt with first, then
// only the moon toggles whose names carry this planet's index are shown; IESetToggles picks them
// up a frame later.
void Controller_Moons::CheckPlanetToggle(int) {
    if (curNavIndex >= 0 && curNavIndex < static_cast<int>(toggles_planet.size()))
        if (sl::Toggle* t = toggles_planet[curNavIndex].get()) {
            if (t->isOn()) HandleToggleGroup_Planets(true);
            else t->SetIsOn(true);
        }
    for (const auto& t : toggles_moons)
        if (t) t->gameObject()->SetActive(PlanetOfToggle(*t) == curNavIndex);
}

// Moves the index and the picker at once but leaves the loading of the planet to the timer in
// Update. The index stops at the first and last group and does not wrap round.
void Controller_Moons::HandleButton_Navigation(int direction) {
    navTimer = 0.0001f;
    const int last = static_cast<int>(planets.size()) - 1;
    if (direction == -1) {
        if (curNavIndex <= 0) return;
        --curNavIndex;
    } else if (direction == 1) {
        if (curNavIndex >= last) return;
        ++curNavIndex;
    } else {
        return;
    }
    // The picker's bands hold the first six groups; a group past them leaves the picker as it is.
    const int band = curNavIndex + Slider_Navigator_Moons::kFirstBand;
    if (Slider_Navigator_Moons* picker = slider_navigator.get(); picker && band <= Slider_Navigator_Moons::kLastBand)
        picker->Set(static_cast<float>(band) * 0.026f, curNavIndex);
}

// Makes m the current moon, clears the drag and zoom offsets left from the last one, and starts
// the camera flight. Null is ignored.
void Controller_Moons::Focus(Moon* m) {
    if (!m) return;
    dragX = dragY = 0;
    if (zoomTarget) zoomTarget->SetLocalPosition(sl::Vector3::Zero());
    if (sl::Transform* cam = Camera()) cam->SetLocalPosition(sl::Vector3::Zero());
    // Set before SetDescription, which reads the name from curMoon, and before the flight, which
    // takes its clip from it.
    curMoon = sl::Ref<Moon>(m);
    curMoonCenter = m->TurningCentre()->position();
    SetDescription();
    SetPlanetsVisbility(false);
    m->gameObject()->SetActive(true);
    // Drops a flight still under way, so its ending cannot show the panel or start narration for
    // the moon just left.
    StopAllRoutines();
    const sl::Vector3 target = m->cameraPos ? m->cameraPos->position() : m->transform()->position();
    StartRoutine("CameraFocus", CameraFocus(target));
    StartRoutine("FadeOutAudio", FadeOutAudio());
}

// Stops the old narration after one frame. The new one starts only when the one-second flight
// ends, so it is not cut off.
sl::Routine Controller_Moons::FadeOutAudio() {
    co_await sl::NextFrame();
    if (sl::AudioSource* source = audioSource_vo.get()) source->Stop();
}

sl::Routine Controller_Moons::CameraFocus(sl::Vector3 targetPos) {
    sl::Transform* rig = camera_main.get();
    if (!rig) co_return;
    // Read once, so the panel hidden at take-off is shown again on arrival even if the toggle
    // changes on the way. Without a toggle the panel counts as on.
    const bool infoOn = !toggle_infoOn || toggle_infoOn->isOn();
    if (infoOn) ShowDescription(false);
    isObjectInFocus = false;
    if (rig->localPosition().x == 0) rig->SetLocalPosition({-50, 0, 0});
    rig->SetLocalEulerAngles({0, 270, 0});
    // The flight starts 200 units back along z: a target at (10, 0, 50) is approached from (10, 0,
    // -150), while the rig turns from 270 degrees to 0.
    rig->SetPosition(targetPos - sl::Vector3{0, 0, 200});
    // Ends tweens left from an interrupted flight, which would pull the rig against the new ones.
    sl::tween::Kill(rig);
    sl::tween::Rotate(rig, {0, 0, 0}, 1)->SetEase(sl::Ease::OutSine);
    sl::tween::Move(rig, targetPos, 1)->SetEase(sl::Ease::OutSine);
    // Equals the length of both tweens; change them together, or the panel and narration will not
    // match the arrival.
    co_await sl::WaitSeconds(1);
    isObjectInFocus = true;
    if (infoOn) ShowDescription(true);
    PlayAudio(audioSource_vo.get(), CurrentClip());
    GetRayHit();
    GetZoomDistance();
}

// A moon without an entry in the data gets an empty description, which clears the last moon's
// text; its name and type are still shown.
void Controller_Moons::SetDescription() {
    if (!curMoon) return;
    const std::string& name = curMoon->gameObject()->name();
    const Data_Moons::MoonData* entry = data_moons ? FindByName(data_moons->moons, name) : nullptr;
    if (sl::Text* t = text_description.get()) t->text = entry ? entry->description : std::string();
    if (sl::Text* t = text_moonName.get()) t->text = name;
    if (sl::Text* t = text_moonType.get()) t->text = MoonType(name);
}

void Controller_Moons::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, planets, curMoon, moonGroup, toggles_planet, toggles_moons, toggles_curMoons, slider_navigator,
              text_moonName, text_moonType, text_planet, curNavIndex, curMoonIndex, navTimer, curMoonCenter);
}

} // namespace starlume
