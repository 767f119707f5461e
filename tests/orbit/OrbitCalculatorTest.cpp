#include <cmath>
#include <limits>

#include "OrbitFixture.h"
#include "engine/render/Renderer.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume::testing {
namespace {

using Type = HeavenlyObjectType;
constexpr float kPi = 3.14159265f;

// Early dates keep the single-precision day count exact, so positions can be checked closely.
constexpr LocalDateTime kEraStart{1, 1, 1, 0, 0};

using OrbitCalculatorPairing = OrbitFixture;

TEST_F(OrbitCalculatorPairing, PairsByTagAndNameWithTheLastMatchWinningAndMeasuresDistances) {
    sl::Transform* planet = Body("Terra", "planet", {10, 0, 0}); // tags compare without regard to case
    sl::Transform* moon = Body("Luna", "Moon", {13, 0, 4});
    sl::Transform* stray = Body("Ghost", "Moon", {7, 0, 0});
    const Record first = MakeRecord(Type::PLANET, "Terra", 100);
    const Record last = MakeRecord(Type::PLANET, "Terra", 200);
    const Record wrongKind = MakeRecord(Type::COMET, "Terra", 300);
    const Record luna = MakeRecord(Type::MOON, "Luna", 10, 0, 1, last);
    const Record ghost = MakeRecord(Type::MOON, "Ghost", 10, 0, 1, MakeRecord(Type::PLANET, "Absent", 1));
    OrbitCalculator* calculator = Calculator({planet, moon, stray}, {first, last, luna, wrongKind, ghost});
    sl::log::ScopedCapture log;
    world.Step();

    ASSERT_EQ(calculator->heavenlyObjects.size(), 3u);
    const auto& terra = calculator->heavenlyObjects[0];
    EXPECT_EQ(terra.stats, last);
    EXPECT_FALSE(terra.referenceObject);
    EXPECT_FLOAT_EQ(terra.distance, 10);
    const auto& lunaEntry = calculator->heavenlyObjects[1];
    EXPECT_EQ(lunaEntry.referenceObject.get(), planet);
    EXPECT_FLOAT_EQ(lunaEntry.distance, 5); // from its planet, not from the sun
    // A parent that is not among the bodies: it circles the origin at its distance from the sun.
    const auto& ghostEntry = calculator->heavenlyObjects[2];
    EXPECT_FALSE(ghostEntry.referenceObject);
    EXPECT_FLOAT_EQ(ghostEntry.distance, 7);
    EXPECT_TRUE(log.Contains(sl::LogLevel::Warning, "'Ghost' orbits 'Absent'"));
    EXPECT_TRUE(last->statsSet && luna->statsSet);
    EXPECT_FALSE(first->statsSet); // only paired records are derived
    EXPECT_EQ(calculator->speedMultiplier, 1);
    EXPECT_TRUE(calculator->allowOrbit);
    EXPECT_FALSE(calculator->activated);
}

TEST_F(OrbitCalculatorPairing, KeepsAuthoredDerivedValuesAndLeavesUnpairedBodiesAlone) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    sl::Transform* unknown = Body("Nobody", "Planet", {3, 4, 5});
    const Record terra = MakeRecord(Type::PLANET, "Terra", 100);
    terra->statsSet = true;
    terra->semiMinorAxis = 42;
    terra->orbitCenter = {1, 2, 3};
    OrbitCalculator* calculator = Calculator({planet, unknown}, {terra});
    sl::log::ScopedCapture log;
    StartAndActivate(calculator);
    world.Step(3);

    EXPECT_FLOAT_EQ(terra->semiMinorAxis, 42);
    EXPECT_EQ(terra->orbitCenter, (Vector3{1, 2, 3}));
    EXPECT_EQ(unknown->position(), (sl::Vector3{3, 4, 5}));
    EXPECT_TRUE(log.Contains(sl::LogLevel::Warning, "no record matches body 'Nobody'"));
}

TEST_F(OrbitCalculatorPairing, ASecondCalculatorRemovesItself) {
    OrbitCalculator* first = Calculator({}, {}, "First");
    world.Step();
    sl::GameObject* secondObject = Calculator({}, {}, "Second")->gameObject();
    world.Step();
    EXPECT_EQ(OrbitCalculator::instance(), first);
    EXPECT_EQ(secondObject->GetComponent<OrbitCalculator>(), nullptr);
}

using OrbitCalculatorPlacement = OrbitFixture;

TEST_F(OrbitCalculatorPlacement, CircularOrbitStandsOppositeAfterHalfAPeriod) {
    sl::Transform* planet = Body("Terra", "Planet", {6, 0, 8});
    OrbitCalculator* calculator = Calculator({planet}, {MakeRecord(Type::PLANET, "Terra", 10)});
    StartAndActivate(calculator);
    calculator->SetCalendar(kEraStart);
    EXPECT_TRUE(Near(planet->position(), {10, 0, 0}, 1e-4f)); // radius 10 from the start-up layout
    calculator->SetCalendar(AddDays(kEraStart, 5));
    EXPECT_TRUE(Near(planet->position(), {-10, 0, 0}, 1e-4f));
    calculator->SetCalendar(AddMinutes(kEraStart, 5 * 1440 / 2)); // a quarter period
    EXPECT_TRUE(Near(planet->position(), {0, 0, 10}, 1e-4f));
}

TEST_F(OrbitCalculatorPlacement, EccentricityMakesTheAngleRunAheadAndTheOrbitCentreShiftsIt) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    const Record terra = MakeRecord(Type::PLANET, "Terra", 4, 0.2f, 10);
    terra->perihelionDistance = 8; // orbit centre (2, 0, 0)
    OrbitCalculator* calculator = Calculator({planet}, {terra});
    StartAndActivate(calculator);
    calculator->SetCalendar(AddDays(kEraStart, 1)); // mean anomaly a quarter turn
    const float angle = kPi / 2 + 0.2f; // E = M + e sin M (1 + e cos M) at M = 90 degrees
    EXPECT_TRUE(Near(planet->position(), {2 + 10 * std::cos(angle), 0, 10 * std::sin(angle)}, 1e-4f));
}

TEST_F(OrbitCalculatorPlacement, AMoonCirclesItsPlanetAndFollowsIt) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    sl::Transform* moon = Body("Luna", "Moon", {10, 0, 2});
    const Record terra = MakeRecord(Type::PLANET, "Terra", 365);
    OrbitCalculator* calculator = Calculator({planet, moon}, {terra, MakeRecord(Type::MOON, "Luna", 27, 0, 1, terra)});
    StartAndActivate(calculator);
    sl::Vector3 previousPlanet = planet->position();
    for (int day = 0; day < 60; day += 7) {
        calculator->SetCalendar(AddDays(kEraStart, day));
        EXPECT_NEAR(sl::Vector3::Distance(moon->position(), planet->position()), 2, 1e-4) << "day " << day;
        EXPECT_NEAR(planet->position().Magnitude(), 10, 1e-4);
        if (day > 0) {
            EXPECT_GT(sl::Vector3::Distance(planet->position(), previousPlanet), 1);
        }
        previousPlanet = planet->position();
    }
}

TEST_F(OrbitCalculatorPlacement, RecordsWithoutAFinitePositionLeaveTheirBodyAndAreReportedOnce) {
    struct Case {
        const char* name;
        float period, eccentricity;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{"ZeroPeriod", 0, 0},
                          {"NanPeriod", nan, 0},
                          {"NanEccentricity", 100, nan},
                          {"InfinitePeriod", std::numeric_limits<float>::infinity(), nan}};
    std::vector<sl::Transform*> bodies;
    std::vector<Record> records;
    for (const Case& c : cases) {
        bodies.push_back(Body(c.name, "Planet", {5, 1, 2}));
        records.push_back(MakeRecord(Type::PLANET, c.name, c.period, c.eccentricity));
    }
    sl::Transform* healthy = Body("Terra", "Planet", {10, 0, 0});
    bodies.push_back(healthy);
    records.push_back(MakeRecord(Type::PLANET, "Terra", 365));
    OrbitCalculator* calculator = Calculator(bodies, records);
    sl::log::ScopedCapture log;
    StartAndActivate(calculator);
    calculator->ChangeSpeed(1);
    world.Step(5); // running at speed: placed every frame

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bodies[i]->position(), (sl::Vector3{5, 1, 2}));
        int reports = 0;
        for (const auto& line : log.lines())
            reports += line.text.find(std::string("record '") + cases[i].name + "'") != std::string::npos;
        EXPECT_EQ(reports, 1);
    }
    EXPECT_NEAR(healthy->position().Magnitude(), 10, 1e-3);
}

TEST_F(OrbitCalculatorPlacement, AMoonWhosePlanetIsGoneStaysWhereItIs) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    sl::Transform* moon = Body("Luna", "Moon", {12, 0, 0});
    const Record terra = MakeRecord(Type::PLANET, "Terra", 365);
    OrbitCalculator* calculator = Calculator({planet, moon}, {terra, MakeRecord(Type::MOON, "Luna", 27, 0, 1, terra)});
    sl::log::ScopedCapture log;
    StartAndActivate(calculator);
    calculator->ChangeSpeed(1);
    sl::Destroy(planet->gameObject());
    world.Step();
    const sl::Vector3 left = moon->position();
    world.Step(3);
    EXPECT_EQ(moon->position(), left);
    EXPECT_TRUE(std::isfinite(left.x));
    EXPECT_TRUE(log.Contains(sl::LogLevel::Warning, "the body that 'Luna' orbits is gone"));
}

TEST_F(OrbitCalculatorPlacement, CometsFaceTheSunAndStayHiddenWhileTheToggleIsOff) {
    sl::Transform* comet = Body("Halley", "Comet", {30, 0, 0});
    const Record halley = MakeRecord(Type::COMET, "Halley", 200, 0.6f, 30);
    halley->perihelionDistance = 12;
    OrbitCalculator* calculator = Calculator({comet}, {halley});
    auto* toggle = sl::GameObject::CreateIn(*world.scene, "Comets Toggle")->AddComponent<sl::Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    calculator->cometsToggle = sl::Ref<sl::Toggle>(toggle);
    StartAndActivate(calculator);
    calculator->ChangeSpeed(600);

    toggle->SetIsOnWithoutNotify(false);
    calculator->ShowComets();
    for (int frame = 0; frame < 5; ++frame) {
        const sl::Vector3 before = comet->position();
        world.Step();
        EXPECT_FALSE(comet->gameObject()->activeSelf());
        EXPECT_GT(sl::Vector3::Distance(comet->position(), before), 0.01f); // still moving
        const sl::Vector3 towardsSun = (sunBody->position() - comet->position()).Normalized();
        EXPECT_GT(sl::Vector3::Dot(comet->forward(), towardsSun), 0.9999f);
    }
    toggle->SetIsOnWithoutNotify(true);
    calculator->ShowComets();
    EXPECT_TRUE(comet->gameObject()->activeSelf());
}

using OrbitCalculatorTime = OrbitFixture;

TEST_F(OrbitCalculatorTime, SpeedAddsWholeMinutesPerFrame) {
    struct Case {
        int speed, frames;
        LocalDateTime expected;
    };
    const Case cases[] = {
        {1, 60, {2024, 3, 20, 11, 15}},
        {-30, 2, {2024, 3, 20, 9, 15}},
        {0, 10, {2024, 3, 20, 10, 15}},
        {1440, 3, {2024, 3, 23, 10, 15}},
    };
    for (const Case& c : cases) {
        OrbitCalculator* calculator = Calculator({}, {});
        StartAndActivate(calculator);
        ASSERT_EQ(Minute(calculator->targetDate), "2024-03-20 10:15");
        calculator->ChangeSpeed(c.speed);
        EXPECT_FALSE(calculator->setToCurrent);
        world.Step(c.frames);
        EXPECT_EQ(Minute(calculator->targetDate), Minute(c.expected)) << "speed " << c.speed;
        sl::Destroy(calculator->gameObject());
        world.Step();
    }
}

TEST_F(OrbitCalculatorTime, RunningBackwardsStopsAtTheFirstDayOfTheEra) {
    OrbitCalculator* calculator = Calculator({}, {});
    clock = {1, 1, 1, 0, 3, 0.0};
    StartAndActivate(calculator);
    calculator->ChangeSpeed(-2);
    world.Step(4);
    EXPECT_EQ(calculator->targetDate, EarliestSupportedMinute());
}

TEST_F(OrbitCalculatorTime, FollowsTheDeviceClockMinuteByMinute) {
    struct Case {
        LocalDateTime before, sameMinute, after;
    };
    const Case cases[] = {
        {{2024, 3, 20, 10, 59, 1.0}, {2024, 3, 20, 10, 59, 59.0}, {2024, 3, 20, 11, 0, 0.5}},
        {{2024, 3, 20, 23, 59, 0.0}, {2024, 3, 20, 23, 59, 30.0}, {2024, 3, 21, 0, 0, 2.0}},
        {{2024, 12, 31, 23, 59, 10.0}, {2024, 12, 31, 23, 59, 40.0}, {2025, 1, 1, 0, 0, 0.0}},
    };
    for (const Case& c : cases) {
        sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
        OrbitCalculator* calculator = Calculator({planet}, {MakeRecord(Type::PLANET, "Terra", 0.01f)});
        clock = c.before;
        StartAndActivate(calculator);
        EXPECT_TRUE(calculator->setToCurrent);
        EXPECT_EQ(calculator->targetDate, TruncateToMinute(c.before));
        const sl::Vector3 placed = planet->position();
        clock = c.sameMinute;
        world.Step(3);
        EXPECT_EQ(calculator->targetDate, TruncateToMinute(c.before));
        EXPECT_EQ(planet->position(), placed); // not moved within the minute
        clock = c.after;
        world.Step();
        EXPECT_EQ(calculator->targetDate, TruncateToMinute(c.after)) << Minute(c.after);
        sl::Destroy(calculator->gameObject());
        sl::Destroy(planet->gameObject());
        world.Step();
    }
}

TEST_F(OrbitCalculatorTime, ToggleOrbitPausesAndResumes) {
    OrbitCalculator* calculator = Calculator({}, {});
    StartAndActivate(calculator);
    calculator->ChangeSpeed(5);
    calculator->ToggleOrbit();
    world.Step(4);
    EXPECT_EQ(Minute(calculator->targetDate), "2024-03-20 10:15");
    calculator->ToggleOrbit();
    world.Step(2);
    EXPECT_EQ(Minute(calculator->targetDate), "2024-03-20 10:25");
}

TEST_F(OrbitCalculatorTime, SetTimeWhileSwitchedOffChangesNothing) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    OrbitCalculator* calculator = Calculator({planet}, {MakeRecord(Type::PLANET, "Terra", 365)});
    auto* dateLine = sl::GameObject::CreateIn(*world.scene, "Date")->AddComponent<sl::Text>();
    dateLine->text = "untouched";
    calculator->date_Text = sl::Ref<sl::Text>(dateLine);
    world.Step();
    const LocalDateTime before = calculator->targetDate;
    calculator->SetTime({2030, 1, 1, 0, 0});
    calculator->SetTimeToCurrent();
    world.Step(3);
    EXPECT_EQ(calculator->targetDate, before);
    EXPECT_EQ(dateLine->text, "untouched");
    EXPECT_EQ(planet->position(), (sl::Vector3{10, 0, 0}));
}

using OrbitCalculatorControls = OrbitFixture;

TEST_F(OrbitCalculatorControls, KeysSwitchTheCalculatorAndItsPanelsAndTrailsOff) {
    sl::Transform* planet = Body("Terra", "Planet", {10, 0, 0});
    auto* trail = planet->gameObject()->AddComponent<sl::TrailRenderer>();
    OrbitCalculator* calculator = Calculator({planet}, {MakeRecord(Type::PLANET, "Terra", 365)});
    std::vector<sl::Canvas*> canvases;
    for (const char* name : {"Calendar", "Preface", "Time Panel"}) {
        sl::GameObject* panel = sl::GameObject::CreateIn(*world.scene, name, nullptr, true);
        canvases.push_back(panel->AddComponent<sl::Canvas>());
        calculator->panels.emplace_back(panel);
    }
    world.Step();

    world.Key("1");
    EXPECT_TRUE(calculator->activated);
    EXPECT_TRUE(calculator->setToCurrent);
    EXPECT_EQ(Minute(calculator->targetDate), "2024-03-20 10:15");
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ((std::vector<bool>{canvases[0]->enabled(), canvases[1]->enabled(), canvases[2]->enabled()}),
              (std::vector<bool>{false, true, false}));

    calculator->ShowCanvas(calculator->panels[0].get());
    EXPECT_TRUE(canvases[0]->enabled());
    trail->SetEnabled(true);
    world.Key("2");
    EXPECT_FALSE(calculator->activated);
    EXPECT_FALSE(trail->enabled());
    for (sl::Canvas* canvas : canvases) EXPECT_FALSE(canvas->enabled());
}

TEST_F(OrbitCalculatorControls, TheSpeedSliderSetsWholeMinutesAndItsLabel) {
    OrbitCalculator* calculator = Calculator({}, {});
    sl::GameObject* sliderObject = sl::GameObject::CreateIn(*world.scene, "Speed Slider", nullptr, true);
    auto* slider = sliderObject->AddComponent<sl::Slider>();
    slider->minValue = -100;
    slider->maxValue = 100;
    auto* label =
        sl::GameObject::CreateIn(*world.scene, "Text", sliderObject->transform(), true)->AddComponent<sl::Text>();
    calculator->speedSlider = sl::Ref<sl::Slider>(slider);
    slider->onValueChanged.Add([calculator](float) { calculator->ChangeSpeed(); });
    StartAndActivate(calculator);
    EXPECT_EQ(label->text, "Speed: 1");

    slider->SetValue(-7.8f);
    EXPECT_EQ(calculator->speedMultiplier, -7);
    EXPECT_EQ(label->text, "Speed: -7");
    EXPECT_FALSE(calculator->setToCurrent);
    calculator->ChangeSpeed(500); // the slider's range bounds it
    EXPECT_EQ(calculator->speedMultiplier, 100);
    EXPECT_FLOAT_EQ(slider->value(), 100);
}

} // namespace
} // namespace starlume::testing
