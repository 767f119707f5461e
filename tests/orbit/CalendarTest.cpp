#include <string>
#include <vector>

#include "OrbitFixture.h"
#include "catalogue/orbit/CalendarCells.h"
#include "catalogue/orbit/OrbitCalculatorFragment.h"
#include "engine/testing/Props.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume::testing {
namespace {

const sl::Color kToday = sl::Color::Yellow();
const sl::Color kMonth = sl::Color::White();
const sl::Color kOther = sl::Color::Gray();

class Calendar : public OrbitFixture {
protected:
    OrbitCalculator* calculator = nullptr;
    sl::GameObject* root = nullptr;

    Calendar() {
        OrbitFragmentConfig config;
        config.sun = sl::Ref<sl::Transform>(sunBody);
        config.bodies = {sl::Ref<sl::Transform>(sunBody)};
        config.records = {MakeRecord(HeavenlyObjectType::STAR, "Sun", 1e9f, 0, 0)};
        calculator = BuildOrbitCalculatorFragment(*world.scene, config);
        calculator->deviceClock = [this] { return clock; };
        root = calculator->gameObject();
        world.Step();
        calculator->ActivateCalculator(true);
    }

    sl::GameObject* Find(const std::string& path) const {
        sl::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<sl::Text>()->text; }
    Day* Cell(int row, int column) const {
        return Find("Orbit Canvas/Calendar/Frame/Weeks/Week " + std::to_string(row + 1) + "/Day " +
                    std::to_string(column + 1))
            ->GetComponent<Day>();
    }
    void Tap(sl::GameObject* go) { world.Tap(*sl::ScreenPointOf(go)); }
};

TEST_F(Calendar, DateAndTimeLinesAndReadOutsFollowTheShownTime) {
    struct Case {
        LocalDateTime shown;
        const char *date, *time, *hours, *minutes, *title;
    };
    const Case cases[] = {
        {{2024, 1, 5, 9, 5}, "2024 5 JAN", "9:5", "09", "05", "JANUARY 2024"},
        {{2024, 5, 20, 14, 30}, "2024 20 MAY", "14:30", "14", "30", "MAY 2024"},
        {{1999, 12, 31, 0, 0}, "1999 31 DEC", "0:0", "00", "00", "DECEMBER 1999"},
    };
    for (const Case& c : cases) {
        calculator->SetCalendar(c.shown);
        EXPECT_EQ(TextOf("Orbit Canvas/Preface/Date"), c.date);
        EXPECT_EQ(TextOf("Orbit Canvas/Preface/Time"), c.time);
        EXPECT_EQ(TextOf("Orbit Canvas/Time Panel/Frame/Hours"), c.hours);
        EXPECT_EQ(TextOf("Orbit Canvas/Time Panel/Frame/Minutes"), c.minutes);
        EXPECT_EQ(TextOf("Orbit Canvas/Calendar/Frame/Month Title"), c.title);
        EXPECT_EQ((std::vector<int>{calculator->years, calculator->months, calculator->days, calculator->hours,
                                    calculator->minutes}),
                  (std::vector<int>{c.shown.year, c.shown.month, c.shown.day, c.shown.hour, c.shown.minute}));
    }
}

TEST_F(Calendar, TheYearRowCentresTheShownYear) {
    calculator->SetCalendar({2024, 7, 1, 0, 0});
    for (int i = 0; i < 5; ++i) {
        const Year* cell = calculator->calendar_Years[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(cell->year, 2022 + i);
        EXPECT_EQ(cell->textComponent->text, std::to_string(2022 + i));
        EXPECT_EQ(cell->imageComponent->color, i == 2 ? sl::Color::Yellow() : sl::Color::Gray());
    }
}

TEST_F(Calendar, TheDayGridStartsOnTheSundayOnOrBeforeTheFirst) {
    struct Case {
        const char* what;
        LocalDateTime shown;
        LocalDateTime firstCell;
    };
    const Case cases[] = {
        {"March 2024 begins on a Friday", {2024, 3, 12, 8, 45}, {2024, 2, 25, 8, 45}},
        {"September 2024 begins on a Sunday", {2024, 9, 30, 23, 0}, {2024, 9, 1, 23, 0}},
        {"February 2015 fills four rows exactly", {2015, 2, 1, 6, 0}, {2015, 2, 1, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calculator->SetCalendar(c.shown);
        for (int cell = 0; cell < 6 * 7; ++cell) {
            const Day* day = Cell(cell / 7, cell % 7);
            const LocalDateTime expected = AddDays(c.firstCell, cell);
            ASSERT_EQ(day->date, expected) << "cell " << cell;
            EXPECT_EQ(day->textComponent->text, std::to_string(expected.day));
            const sl::Color colour = expected.month != c.shown.month ? kOther
                                     : expected.day == c.shown.day   ? kToday
                                                                     : kMonth;
            EXPECT_EQ(day->imageComponent->color, colour) << "cell " << cell;
        }
    }
    calculator->SetCalendar({2024, 3, 1, 0, 0});
    EXPECT_EQ(Cell(0, 4)->date, (LocalDateTime{2024, 2, 29, 0, 0}));
    EXPECT_EQ(Cell(0, 5)->imageComponent->color, kToday);
    EXPECT_EQ(Cell(0, 6)->date, (LocalDateTime{2024, 3, 2, 0, 0}));
}

TEST_F(Calendar, StepButtonsMoveByCalendarUnitsAndPause) {
    struct Case {
        const char* button;
        LocalDateTime start, expected;
    };
    const Case cases[] = {
        {"Calendar/Frame/Next Month", {2024, 1, 31, 10, 0}, {2024, 2, 29, 10, 0}},
        {"Calendar/Frame/Previous Month", {2024, 3, 31, 10, 0}, {2024, 2, 29, 10, 0}},
        {"Calendar/Frame/Next Year", {2024, 2, 29, 10, 0}, {2025, 2, 28, 10, 0}},
        {"Calendar/Frame/Previous Year", {2024, 6, 15, 10, 0}, {2023, 6, 15, 10, 0}},
        {"Time Panel/Frame/Hour Down", {2024, 3, 1, 0, 30}, {2024, 2, 29, 23, 30}},
        {"Time Panel/Frame/Hour Up", {2024, 3, 1, 23, 30}, {2024, 3, 2, 0, 30}},
        {"Time Panel/Frame/Minute Up", {2024, 12, 31, 23, 59}, {2025, 1, 1, 0, 0}},
        {"Time Panel/Frame/Minute Down", {2024, 1, 1, 0, 0}, {2023, 12, 31, 23, 59}},
    };
    for (const std::string panel : {"Calendar", "Time Panel"})
        calculator->ShowCanvas(Find("Orbit Canvas/" + panel), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calculator->ChangeSpeed(0); // running, but standing still while the tap takes its frames
        calculator->SetTime(c.start);
        Tap(Find(std::string("Orbit Canvas/") + c.button));
        EXPECT_EQ(calculator->targetDate, c.expected);
        EXPECT_FALSE(calculator->allowOrbit);
        EXPECT_FALSE(calculator->setToCurrent);
    }
    world.Step(5); // paused: time stands still
    EXPECT_EQ(calculator->targetDate, (LocalDateTime{2023, 12, 31, 23, 59}));
}

TEST_F(Calendar, DayCellsMoveTheTimeToTheirDayExceptTheShownOne) {
    Tap(Find("Orbit Canvas/Preface/Calendar Button"));
    ASSERT_TRUE(Find("Orbit Canvas/Calendar")->GetComponent<sl::Canvas>()->enabled());
    calculator->SetCalendar({2024, 3, 20, 10, 15});
    calculator->ChangeSpeed(0); // running (at speed 0), so a click that does nothing leaves it running

    Day* shown = Cell(3, 3); // Wednesday 20 March
    ASSERT_EQ(shown->date.day, 20);
    Tap(shown->gameObject());
    EXPECT_TRUE(calculator->allowOrbit);
    EXPECT_EQ(calculator->targetDate, (LocalDateTime{2024, 3, 20, 10, 15}));

    Tap(Cell(0, 1)->gameObject()); // Monday 26 February
    EXPECT_EQ(calculator->targetDate, (LocalDateTime{2024, 2, 26, 10, 15}));
    EXPECT_FALSE(calculator->allowOrbit);
    EXPECT_EQ(TextOf("Orbit Canvas/Calendar/Frame/Month Title"), "FEBRUARY 2024");
    EXPECT_EQ(Cell(0, 4)->date, (LocalDateTime{2024, 2, 1, 10, 15}));
    EXPECT_EQ(Cell(4, 1)->imageComponent->color, kToday);
}

TEST_F(Calendar, TheSpeedSliderAndCometsToggleOfThePrefaceReachTheCalculator) {
    auto* slider = Find("Orbit Canvas/Preface/Speed Slider")->GetComponent<sl::Slider>();
    slider->SetValue(45);
    EXPECT_EQ(calculator->speedMultiplier, 45);
    EXPECT_EQ(TextOf("Orbit Canvas/Preface/Speed Slider/Text"), "Speed: 45");
    Tap(Find("Orbit Canvas/Preface/Comets Toggle"));
    EXPECT_FALSE(calculator->showComets);
    Tap(Find("Orbit Canvas/Preface/Pause Button"));
    EXPECT_FALSE(calculator->allowOrbit);
    Tap(Find("Orbit Canvas/Preface/Clock Button"));
    EXPECT_TRUE(calculator->setToCurrent);
    EXPECT_EQ(calculator->targetDate, TruncateToMinute(clock));
}

} // namespace
} // namespace starlume::testing
