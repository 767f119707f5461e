#include "catalogue/orbit/OrbitCalculator.h"

#include <cmath>

#include "catalogue/Lookups.h"
#include "catalogue/orbit/CalendarCells.h"
#include "catalogue/orbit/DeviceClock.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"

namespace starlume {

namespace {

sl::Ref<OrbitCalculator>& TheInstance() { return sl::WorldLocal<OrbitCalculator, sl::Ref<OrbitCalculator>>(); }

} // namespace

nlohmann::json ToJson(const OrbitCalculator::HeavenlyObjects& entry) {
    const auto pathOf = [](const sl::Ref<sl::Transform>& t) -> nlohmann::json {
        if (!t) return nullptr;
        return t->gameObject()->Path();
    };
    return {{"objectBody", pathOf(entry.objectBody)},
            {"referenceObject", pathOf(entry.referenceObject)},
            {"stats", entry.stats ? nlohmann::json(entry.stats->objectName) : nlohmann::json()},
            {"distance", entry.distance}};
}

OrbitCalculator* OrbitCalculator::instance() { return TheInstance().get(); }

OrbitCalculator::OrbitCalculator() : deviceClock(SystemLocalNow), utcOffsetMinutes(SystemUtcOffsetMinutes) {}

void OrbitCalculator::Start() {
    if (OrbitCalculator* existing = instance(); existing && existing != this) {
        sl::log::Warn("OrbitCalculator on '{}': a calculator already runs on '{}'; this one removes itself",
                      gameObject()->Path(), existing->gameObject()->Path());
        sl::Destroy(this);
        return;
    }
    TheInstance() = sl::Ref<OrbitCalculator>(this);
    PairBodies();
    dateFormatInfo = DateFormatInfo::Invariant();
    ChangeSpeed(1);
}

void OrbitCalculator::OnDestroy() {
    if (TheInstance().get() == this) TheInstance().reset();
}

void OrbitCalculator::PairBodies() {
    const sl::Vector3 sunPosition = sun ? sun->position() : sl::Vector3::Zero();
    if (!sun) ReportOnce("OrbitCalculator: no sun is configured; distances are measured from the origin");
    heavenlyObjects.assign(objectBodies.size(), HeavenlyObjects{});
    for (std::size_t i = 0; i < objectBodies.size(); ++i) {
        sl::Transform* body = objectBodies[i].get();
        HeavenlyObjects& entry = heavenlyObjects[i];
        if (!body) {
            ReportOnce("OrbitCalculator: body " + std::to_string(i) + " of the list is missing; it is skipped");
            continue;
        }
        entry.objectBody = sl::Ref<sl::Transform>(body);
        float distance = sl::Vector3::Distance(sunPosition, body->position());
        auto record = FindByTagAndName(objectStats, body->tag(), body->gameObject()->name());
        if (!record) {
            ReportOnce("OrbitCalculator: no record matches body '" + body->gameObject()->name() + "' (tag '" +
                       body->tag() + "'); the body is not moved");
            continue;
        }
        if (record->satelliteOf) {
            sl::Transform* reference = nullptr;
            for (const auto& candidate : objectBodies)
                if (candidate && candidate->gameObject()->name() == record->satelliteOf->objectName)
                    reference = candidate.get();
            if (reference) {
                entry.referenceObject = sl::Ref<sl::Transform>(reference);
                distance = sl::Vector3::Distance(reference->position(), body->position());
            } else {
                ReportOnce("OrbitCalculator: body '" + body->gameObject()->name() + "' orbits '" +
                           record->satelliteOf->objectName +
                           "', which is not among the bodies; it circles the origin instead");
            }
        }
        entry.stats = record;
        entry.distance = distance;
        if (!record->statsSet) CalculateStats(*record);
    }
}

void OrbitCalculator::CalculateStats(SO_HeavenlyBody_Details& record) {
    SO_HeavenlyBody_Details::CalculateStats(record);
}

void OrbitCalculator::Update() {
    sl::Input& input = sl::World::Get().input();
    if (input.GetKeyDown("1")) ActivateCalculator(true);
    if (input.GetKeyDown("2")) ActivateCalculator(false);
    if (!allowOrbit || !activated) return;
    if (setToCurrent) {
        const LocalDateTime now = Now();
        if (!SameMinute(now, targetDate)) SetTime(now);
        return;
    }
    SetTime(AddMinutes(targetDate, speedMultiplier));
}

void OrbitCalculator::SetTime(const LocalDateTime& target) {
    if (!activated) return;
    targetDate = ClampToSupportedRange(TruncateToMinute(target));
    RefreshTimeDisplays();
    SetObjectCelestialTransform();
}

void OrbitCalculator::ChangeSpeed(int speedValue) {
    if (sl::Slider* slider = speedSlider.get()) slider->SetValueWithoutNotify(static_cast<float>(speedValue));
    else speedMultiplier = speedValue;
    ChangeSpeed();
}

void OrbitCalculator::ChangeSpeed() {
    allowOrbit = true;
    setToCurrent = false;
    sl::Slider* slider = speedSlider.get();
    if (!slider) return;
    speedMultiplier = static_cast<std::int32_t>(std::trunc(slider->value()));
    if (sl::Transform* label = slider->transform()->Find("Text"))
        if (auto* text = label->gameObject()->GetComponent<sl::Text>())
            text->text = "Speed: " + std::to_string(speedMultiplier);
}

void OrbitCalculator::ActivateCalculator(bool activate) {
    for (const HeavenlyObjects& entry : heavenlyObjects)
        if (sl::Transform* body = entry.objectBody.get())
            if (auto* trail = body->gameObject()->GetComponent<sl::TrailRenderer>()) trail->SetEnabled(false);
    activated = activate;
    if (activate) {
        SetTimeToCurrent();
        for (const auto& panel : panels)
            if (panel) ShowCanvas(panel.get(), panel->name() == "Preface");
    } else {
        for (const auto& panel : panels)
            if (panel) ShowCanvas(panel.get(), false);
    }
}

void OrbitCalculator::SetTimeToCurrent() {
    allowOrbit = true;
    setToCurrent = true;
    SetTime(Now());
    // While switched off the bodies stay where the scene put them.
    if (activated) SetCalendar();
}

void OrbitCalculator::ToggleOrbit() { allowOrbit = !allowOrbit; }

void OrbitCalculator::ShowComets() {
    if (sl::Toggle* toggle = cometsToggle.get()) showComets = toggle->isOn();
    for (const HeavenlyObjects& entry : heavenlyObjects)
        if (sl::Transform* body = entry.objectBody.get();
            body && entry.stats && body->gameObject()->CompareTag("Comet"))
            body->gameObject()->SetActive(showComets);
}

void OrbitCalculator::ShowCanvas(sl::GameObject* panel, bool show) {
    if (!panel) return;
    // The engine's pointer ray casts only reach graphics under enabled canvases, so the canvas
    // switches the panel's input together with its drawing.
    if (auto* canvas = panel->GetComponent<sl::Canvas>()) canvas->SetEnabled(show);
}

void OrbitCalculator::ShowCanvas(sl::GameObject* panel) {
    if (!panel) return;
    auto* canvas = panel->GetComponent<sl::Canvas>();
    ShowCanvas(panel, !(canvas && canvas->enabled()));
}

LocalDateTime OrbitCalculator::Now() const { return deviceClock ? deviceClock() : SystemLocalNow(); }

int OrbitCalculator::UtcOffsetMinutes(const LocalDateTime& local) const {
    return utcOffsetMinutes ? utcOffsetMinutes(local) : SystemUtcOffsetMinutes(local);
}

void OrbitCalculator::ReportOnce(const std::string& problem) {
    if (reported_.insert(problem).second) sl::log::Warn("{}", problem);
}

void OrbitCalculator::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, sun, objectBodies, heavenlyObjects, activated, allowOrbit, showComets, realistic, setToCurrent,
              speedSlider, speedMultiplier, cometsToggle, panels, dateFormatInfo, years, months, days, hours, minutes,
              date_Text, time_Text, hours_Text, minutes_Text, calendar_Month_Text, calendar_Years, calendar_Weeks,
              currentDayFocusColor, dayFocusColor, dayUnfocusedColor, yearFocusColor, yearUnfocusedColor);
    nlohmann::json records = nlohmann::json::array();
    for (const auto& record : objectStats)
        records.push_back(record ? nlohmann::json(record->objectName) : nlohmann::json());
    in.Value("objectStats", records);
    in.Value("targetDate", FormatLocalDateTime(targetDate));
}

} // namespace starlume
