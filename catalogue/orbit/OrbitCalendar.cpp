// The date and time lines, the hour and minute read-outs, the calendar and the step operations.
#include <string>

#include "catalogue/orbit/CalendarCells.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace starlume {

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void SetText(const sl::Ref<sl::Text>& text, const std::string& value) {
    if (sl::Text* t = text.get()) t->text = value;
}

} // namespace

void OrbitCalculator::RefreshTimeDisplays() {
    years = targetDate.year;
    months = targetDate.month;
    days = targetDate.day;
    hours = targetDate.hour;
    minutes = targetDate.minute;
    SetText(date_Text,
            std::to_string(years) + " " + std::to_string(days) + " " + dateFormatInfo.MonthAbbreviation(months));
    SetText(time_Text, std::to_string(hours) + ":" + std::to_string(minutes));
    for (const auto& text : hours_Text) SetText(text, TwoDigits(hours));
    for (const auto& text : minutes_Text) SetText(text, TwoDigits(minutes));
    SetCalendar();
}

void OrbitCalculator::SetCalendar() {
    SetYearPanel();
    SetMonthText();
    SetDaysPanel();
    SetObjectCelestialTransform();
}

void OrbitCalculator::SetCalendar(const LocalDateTime& date) {
    SetTime(date);
    Pause();
}

void OrbitCalculator::Pause() {
    setToCurrent = false;
    allowOrbit = false;
}

void OrbitCalculator::AdjustHour(int adjust) {
    SetTime(AddMinutes(targetDate, static_cast<std::int64_t>(adjust) * 60));
    Pause();
}

void OrbitCalculator::AdjustMinute(int adjust) {
    SetTime(AddMinutes(targetDate, adjust));
    Pause();
}

void OrbitCalculator::AdjustMonth(int adjust) {
    SetTime(AddMonths(targetDate, adjust));
    Pause();
}

void OrbitCalculator::AdjustYear(int adjust) {
    SetTime(AddYears(targetDate, adjust));
    Pause();
}

void OrbitCalculator::SetYearPanel() {
    for (std::size_t i = 0; i < calendar_Years.size() && i < 5; ++i)
        if (Year* cell = calendar_Years[i].get())
            cell->SetYear(targetDate.year + static_cast<int>(i) - 2, i == 2 ? yearFocusColor : yearUnfocusedColor);
}

void OrbitCalculator::SetMonthText() {
    SetText(calendar_Month_Text,
            dateFormatInfo.UpperMonthName(targetDate.month) + " " + std::to_string(targetDate.year));
}

void OrbitCalculator::SetDaysPanel() {
    // Weeks begin on Sunday; the first row starts on the Sunday on or before the 1st.
    LocalDateTime first{years, months, 1, hours, minutes, 0.0};
    int weekday = DayOfWeek(first.year, first.month, first.day);
    for (const auto& row : calendar_Weeks) {
        const sl::Transform* week = row.get();
        for (int c = 0; c < 7; ++c) {
            const LocalDateTime date = AddDays(first, c - weekday);
            if (!week || c >= week->childCount()) continue;
            Day* cell = week->GetChild(c)->gameObject()->GetComponent<Day>();
            if (!cell) continue;
            const bool sameMonth = date.month == targetDate.month;
            const sl::Color color = sameMonth && date.day == targetDate.day ? currentDayFocusColor
                                    : sameMonth                             ? dayFocusColor
                                                                            : dayUnfocusedColor;
            cell->SetDay(date, color);
        }
        first = AddDays(first, 7 - weekday);
        weekday = 0;
    }
}

} // namespace starlume
