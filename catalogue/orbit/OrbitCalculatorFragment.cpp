#include "catalogue/orbit/OrbitCalculatorFragment.h"

#include <string>

#include "catalogue/orbit/CalendarCells.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace starlume {

namespace {

using ui_build::Placement;

constexpr sl::Vector2 kTopLeft{0, 1};
constexpr sl::Vector2 kTopRight{1, 1};
constexpr sl::Vector2 kBottom{0.5f, 0};
constexpr sl::Vector2 kBottomLeft{0, 0};

// Every button of the fragment acts on its calculator while that still exists.
struct Actions {
    sl::Ref<OrbitCalculator> calculator;
    template <class Fn> std::function<void()> operator()(Fn fn) const {
        return [target = calculator, fn] {
            if (OrbitCalculator* c = target.get()) fn(*c);
        };
    }
};

sl::GameObject* Panel(sl::Scene& scene, sl::Transform* canvas, const char* name, OrbitCalculator& calculator) {
    sl::GameObject* panel = ui_build::Stretched(scene, canvas, name);
    panel->AddComponent<sl::Canvas>()->SetEnabled(false);
    calculator.panels.emplace_back(panel);
    return panel;
}

void BuildPreface(sl::Scene& scene, sl::GameObject* panel, OrbitCalculator& calculator, const Actions& act,
                  const OrbitFragmentConfig& config, sl::GameObject* calendar, sl::GameObject* timePanel) {
    sl::Transform* preface = panel->transform();
    calculator.date_Text =
        sl::Ref<sl::Text>(ui_build::Label(scene, preface, "Date", "", {kTopLeft, {170, -40}, {300, 44}}, 30));
    calculator.time_Text =
        sl::Ref<sl::Text>(ui_build::Label(scene, preface, "Time", "", {kTopLeft, {170, -86}, {300, 40}}, 26));

    ui_build::LabelledButton(scene, preface, "Clock Button", "Now", {kTopLeft, {70, -140}, {110, 40}},
                             act([](OrbitCalculator& c) { c.SetTimeToCurrent(); }));
    ui_build::LabelledButton(scene, preface, "Pause Button", "Pause", {kTopLeft, {190, -140}, {110, 40}},
                             act([](OrbitCalculator& c) { c.ToggleOrbit(); }));
    const sl::Ref<sl::GameObject> calendarRef(calendar), timeRef(timePanel);
    ui_build::LabelledButton(scene, preface, "Calendar Button", "Calendar", {kTopLeft, {70, -190}, {110, 40}},
                             act([calendarRef](OrbitCalculator& c) { c.ShowCanvas(calendarRef.get()); }));
    ui_build::LabelledButton(scene, preface, "Time Button", "Time", {kTopLeft, {190, -190}, {110, 40}},
                             act([timeRef](OrbitCalculator& c) { c.ShowCanvas(timeRef.get()); }));

    sl::GameObject* sliderObject = ui_build::Rect(scene, preface, "Speed Slider", {kBottom, {0, 50}, {500, 24}});
    sliderObject->AddComponent<sl::Image>()->color = sl::Color(0.2f, 0.2f, 0.2f, 0.8f);
    sl::GameObject* fill = ui_build::Stretched(scene, sliderObject->transform(), "Fill");
    fill->AddComponent<sl::Image>()->color = sl::Color::Cyan();
    auto* slider = sliderObject->AddComponent<sl::Slider>();
    slider->minValue = config.slowestSpeed;
    slider->maxValue = config.fastestSpeed;
    slider->wholeNumbers = true;
    slider->fillRect = sl::Ref<sl::RectTransform>(fill->rectTransform());
    ui_build::Label(scene, sliderObject->transform(), "Text", "Speed: 0", {{0.5f, 1}, {0, 22}, {300, 30}});
    slider->onValueChanged.Add([handler = act([](OrbitCalculator& c) { c.ChangeSpeed(); })](float) { handler(); });
    calculator.speedSlider = sl::Ref<sl::Slider>(slider);

    sl::GameObject* toggleObject = ui_build::Rect(scene, preface, "Comets Toggle", {kBottomLeft, {110, 50}, {180, 32}});
    toggleObject->AddComponent<sl::Image>()->color = sl::Color(0.2f, 0.2f, 0.2f, 0.8f);
    sl::GameObject* check =
        ui_build::Rect(scene, toggleObject->transform(), "Checkmark", {{0, 0.5f}, {16, 0}, {24, 24}});
    auto* checkImage = check->AddComponent<sl::Image>();
    checkImage->color = sl::Color::Green();
    ui_build::Label(scene, toggleObject->transform(), "Label", "Comets", {{0.5f, 0.5f}, {16, 0}, {140, 32}}, 18);
    auto* toggle = toggleObject->AddComponent<sl::Toggle>();
    toggle->graphic = sl::Ref<sl::Graphic>(checkImage);
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.Add([handler = act([](OrbitCalculator& c) { c.ShowComets(); })](bool) { handler(); });
    calculator.cometsToggle = sl::Ref<sl::Toggle>(toggle);
}

void BuildCalendar(sl::Scene& scene, sl::GameObject* panel, OrbitCalculator& calculator, const Actions& act,
                   int weekRows) {
    constexpr float kCell = 44;
    sl::Transform* frame =
        ui_build::Rect(scene, panel->transform(), "Frame", {kTopRight, {-200, -250}, {7 * kCell + 40, 420}})
            ->transform();
    frame->gameObject()->AddComponent<sl::Image>()->color = sl::Color(0.05f, 0.05f, 0.1f, 0.85f);

    calculator.calendar_Month_Text =
        sl::Ref<sl::Text>(ui_build::Label(scene, frame, "Month Title", "", {{0.5f, 1}, {0, -24}, {220, 36}}, 24));
    ui_build::LabelledButton(scene, frame, "Previous Month", "<", {{0, 1}, {28, -24}, {36, 36}},
                             act([](OrbitCalculator& c) { c.AdjustMonth(-1); }));
    ui_build::LabelledButton(scene, frame, "Next Month", ">", {{1, 1}, {-28, -24}, {36, 36}},
                             act([](OrbitCalculator& c) { c.AdjustMonth(1); }));

    sl::Transform* yearRow = ui_build::Rect(scene, frame, "Years", {{0.5f, 1}, {0, -66}, {5 * 56, 32}})->transform();
    for (int i = 0; i < 5; ++i) {
        sl::GameObject* cell =
            ui_build::Rect(scene, yearRow, "Year " + std::to_string(i + 1), {{0, 0.5f}, {28 + 56.f * i, 0}, {54, 30}});
        cell->AddComponent<sl::Image>();
        ui_build::Label(scene, cell->transform(), "Text", "", {{0.5f, 0.5f}, {0, 0}, {54, 30}}, 16);
        calculator.calendar_Years.emplace_back(cell->AddComponent<Year>());
    }
    ui_build::LabelledButton(scene, frame, "Previous Year", "<<", {{0, 1}, {28, -66}, {36, 30}},
                             act([](OrbitCalculator& c) { c.AdjustYear(-1); }));
    ui_build::LabelledButton(scene, frame, "Next Year", ">>", {{1, 1}, {-28, -66}, {36, 30}},
                             act([](OrbitCalculator& c) { c.AdjustYear(1); }));

    sl::Transform* weeks = ui_build::Rect(scene, frame, "Weeks",
                                          {{0.5f, 1}, {0, -100 - kCell * weekRows / 2}, {7 * kCell, kCell * weekRows}})
                               ->transform();
    for (int r = 0; r < weekRows; ++r) {
        sl::Transform* row = ui_build::Rect(scene, weeks, "Week " + std::to_string(r + 1),
                                            {{0.5f, 1}, {0, -kCell / 2 - kCell * r}, {7 * kCell, kCell}})
                                 ->transform();
        for (int c = 0; c < 7; ++c) {
            sl::GameObject* cell = ui_build::Rect(scene, row, "Day " + std::to_string(c + 1),
                                                  {{0, 0.5f}, {kCell / 2 + kCell * c, 0}, {kCell - 4, kCell - 4}});
            auto* image = cell->AddComponent<sl::Image>();
            cell->AddComponent<sl::Button>()->targetGraphic = sl::Ref<sl::Graphic>(image);
            ui_build::Label(scene, cell->transform(), "Text", "", {{0.5f, 0.5f}, {0, 0}, {kCell - 4, kCell - 4}}, 16);
            cell->AddComponent<Day>();
        }
        calculator.calendar_Weeks.emplace_back(row);
    }
}

void BuildTimePanel(sl::Scene& scene, sl::GameObject* panel, OrbitCalculator& calculator, const Actions& act) {
    sl::Transform* frame =
        ui_build::Rect(scene, panel->transform(), "Frame", {kTopLeft, {170, -300}, {300, 150}})->transform();
    frame->gameObject()->AddComponent<sl::Image>()->color = sl::Color(0.05f, 0.05f, 0.1f, 0.85f);
    calculator.hours_Text.emplace_back(
        ui_build::Label(scene, frame, "Hours", "", {{0.3f, 0.5f}, {0, 0}, {80, 44}}, 32));
    calculator.minutes_Text.emplace_back(
        ui_build::Label(scene, frame, "Minutes", "", {{0.7f, 0.5f}, {0, 0}, {80, 44}}, 32));
    ui_build::Label(scene, frame, "Separator", ":", {{0.5f, 0.5f}, {0, 0}, {20, 44}}, 32);
    ui_build::LabelledButton(scene, frame, "Hour Up", "+", {{0.3f, 1}, {0, -22}, {44, 32}},
                             act([](OrbitCalculator& c) { c.AdjustHour(1); }));
    ui_build::LabelledButton(scene, frame, "Hour Down", "-", {{0.3f, 0}, {0, 22}, {44, 32}},
                             act([](OrbitCalculator& c) { c.AdjustHour(-1); }));
    ui_build::LabelledButton(scene, frame, "Minute Up", "+", {{0.7f, 1}, {0, -22}, {44, 32}},
                             act([](OrbitCalculator& c) { c.AdjustMinute(1); }));
    ui_build::LabelledButton(scene, frame, "Minute Down", "-", {{0.7f, 0}, {0, 22}, {44, 32}},
                             act([](OrbitCalculator& c) { c.AdjustMinute(-1); }));
}

} // namespace

OrbitCalculator* BuildOrbitCalculatorFragment(sl::Scene& scene, const OrbitFragmentConfig& config,
                                              sl::Transform* parent) {
    sl::GameObject* root = sl::GameObject::CreateIn(scene, "Orbit Calculator", parent);
    auto* calculator = root->AddComponent<OrbitCalculator>();
    calculator->sun = config.sun;
    calculator->objectBodies = config.bodies;
    calculator->objectStats = config.records;
    calculator->realistic = config.realistic;
    calculator->currentDayFocusColor = config.currentDayFocusColor;
    calculator->dayFocusColor = config.dayFocusColor;
    calculator->dayUnfocusedColor = config.dayUnfocusedColor;
    calculator->yearFocusColor = config.yearFocusColor;
    calculator->yearUnfocusedColor = config.yearUnfocusedColor;
    const Actions act{sl::Ref<OrbitCalculator>(calculator)};

    sl::GameObject* canvas = sl::GameObject::CreateIn(scene, "Orbit Canvas", root->transform(), true);
    canvas->AddComponent<sl::Canvas>()->sortingOrder = 10;
    // The Preface comes first; its buttons open the other two panels.
    sl::GameObject* preface = Panel(scene, canvas->transform(), "Preface", *calculator);
    sl::GameObject* calendar = Panel(scene, canvas->transform(), "Calendar", *calculator);
    sl::GameObject* timePanel = Panel(scene, canvas->transform(), "Time Panel", *calculator);
    BuildPreface(scene, preface, *calculator, act, config, calendar, timePanel);
    BuildCalendar(scene, calendar, *calculator, act, config.weekRows);
    BuildTimePanel(scene, timePanel, *calculator, act);
    return calculator;
}

} // namespace starlume
