#pragma once
// The solar-system explorer's orbit calculator. At start-up it pairs every body of the scene with
// its record and with the body it orbits; from then on it places the bodies whenever the simulated
// time changes, advances that time each frame, and keeps the date and time lines and the calendar
// up to date.
//
// Placement modes:
//  - display (the default): each body circles its centre in the horizontal plane at the distance
//    the scene gave it, in single precision, with the uneven angular speed of its eccentricity;
//  - realistic: the planets at their true heliocentric positions for targetDate (VSOP87, J2000
//    ecliptic, 10 scene units per AU), the Moon in its true direction from the Earth body at a
//    visible distance, comets on their orbits; a body with no true position circles its centre at
//    its record's semi-major axis.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/orbit/CalendarMath.h"
#include "catalogue/orbit/DateFormatInfo.h"
#include "catalogue/orbit/RealisticEphemeris.h"
#include "catalogue/records/HeavenlyBody.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class Slider;
class Text;
class Toggle;
} // namespace sl

namespace starlume {

class Year;

class OrbitCalculator : public sl::Behaviour {
    SL_COMPONENT(OrbitCalculator, sl::Behaviour)
public:
    // One paired body.
    struct HeavenlyObjects {
        sl::Ref<sl::Transform> objectBody;
        sl::Ref<sl::Transform> referenceObject; // the body it orbits; none for the sun's bodies
        std::shared_ptr<SO_HeavenlyBody_Details> stats;
        float distance = 0; // display-mode orbit radius, measured at start-up

        friend nlohmann::json ToJson(const HeavenlyObjects& entry);
    };

    // The registered calculator, or null.
    static OrbitCalculator* instance();

    // --- configured per scene object ------------------------------------------------------
    sl::Ref<sl::Transform> sun;
    std::vector<sl::Ref<sl::Transform>> objectBodies;
    std::vector<std::shared_ptr<SO_HeavenlyBody_Details>> objectStats;
    bool realistic = false;
    sl::Ref<sl::Slider> speedSlider; // with a child text named "Text"
    sl::Ref<sl::Toggle> cometsToggle;
    std::vector<sl::Ref<sl::GameObject>> panels; // one is named "Preface"

    // --- state ------------------------------------------------------------------------------
    std::vector<HeavenlyObjects> heavenlyObjects;
    bool activated = false;
    bool allowOrbit = true;
    bool showComets = true;
    bool setToCurrent = false;
    std::int32_t speedMultiplier = 0;
    LocalDateTime targetDate;
    DateFormatInfo dateFormatInfo;

    // --- calendar and time displays ---------------------------------------------------------
    std::int32_t years = 0, months = 0, days = 0, hours = 0, minutes = 0;
    sl::Ref<sl::Text> date_Text;
    sl::Ref<sl::Text> time_Text;
    std::vector<sl::Ref<sl::Text>> hours_Text;
    std::vector<sl::Ref<sl::Text>> minutes_Text;
    sl::Ref<sl::Text> calendar_Month_Text;
    std::vector<sl::Ref<Year>> calendar_Years; // five cells, left to right
    std::vector<sl::Ref<sl::Transform>> calendar_Weeks; // rows of seven Day cells
    sl::Color currentDayFocusColor;
    sl::Color dayFocusColor;
    sl::Color dayUnfocusedColor;
    sl::Color yearFocusColor;
    sl::Color yearUnfocusedColor;

    // --- clock sources (system clock and zone unless a scene or test puts its own in) ---------
    std::function<LocalDateTime()> deviceClock;
    std::function<int(const LocalDateTime&)> utcOffsetMinutes;

    OrbitCalculator();

    // --- operations -------------------------------------------------------------------------
    void ActivateCalculator(bool activate);
    void SetTimeToCurrent();
    void SetTime(const LocalDateTime& target);
    void ChangeSpeed(int speedValue);
    void ChangeSpeed();
    void ToggleOrbit();
    void ShowComets();
    void ShowCanvas(sl::GameObject* panel, bool show);
    void ShowCanvas(sl::GameObject* panel);
    void SetObjectCelestialTransform();
    void CalculatePosition(const HeavenlyObjects& entry, float daysSinceEra);
    static void CalculateStats(SO_HeavenlyBody_Details& record);

    // Calendar.
    void SetCalendar();
    void SetCalendar(const LocalDateTime& date);
    void AdjustHour(int adjust);
    void AdjustMinute(int adjust);
    void AdjustMonth(int adjust);
    void AdjustYear(int adjust);
    void SetYearPanel();
    void SetMonthText();
    void SetDaysPanel();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void PairBodies();
    void RefreshTimeDisplays();
    void Pause();
    std::optional<sl::Vector3> DisplayPosition(const HeavenlyObjects& entry, sl::Vector3 centre,
                                               float daysSinceEra) const;
    std::optional<sl::Vector3> RealisticPosition(const HeavenlyObjects& entry, sl::Vector3 centre, float daysSinceEra);
    LocalDateTime Now() const;
    int UtcOffsetMinutes(const LocalDateTime& local) const;
    // Logs a problem once, however often the body it concerns is placed.
    void ReportOnce(const std::string& problem);

    RealisticEphemeris ephemeris_;
    std::set<std::string> reported_;
};

} // namespace starlume
