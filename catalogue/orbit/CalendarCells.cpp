#include "catalogue/orbit/CalendarCells.h"

#include <string>

#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

namespace {

// A cell's configured parts, found the way the cells are built when the scene left them empty.
template <class Cell> void FindCellParts(Cell& cell) {
    if (!cell.textComponent) cell.textComponent = cell.gameObject()->template GetComponentInChildren<sl::Text>(true);
    if (!cell.imageComponent) cell.imageComponent = cell.template GetComponent<sl::Image>();
}

} // namespace

void Day::Awake() { FindCellParts(*this); }

void Day::Start() {
    if (auto* button = GetComponent<sl::Button>())
        click_ = button->onClick.Connect([cell = sl::Ref<Day>(this)] {
            if (cell) cell->SetDate();
        });
}

void Day::OnDestroy() { click_.Disconnect(); }

void Day::SetDay(const LocalDateTime& day, sl::Color color) {
    date = day;
    if (sl::Text* text = textComponent.get()) text->text = std::to_string(day.day);
    if (sl::Image* image = imageComponent.get()) image->color = color;
}

void Day::SetDate() {
    OrbitCalculator* calculator = OrbitCalculator::instance();
    if (!calculator) return;
    const LocalDateTime& shown = calculator->targetDate;
    if (date.month == shown.month && date.day == shown.day) return;
    calculator->SetCalendar(date);
}

void Day::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, textComponent, imageComponent);
    in.Value("date", FormatLocalDateTime(date));
}

void Year::Awake() { FindCellParts(*this); }

void Year::SetYear(int shownYear, sl::Color color) {
    year = shownYear;
    if (sl::Text* text = textComponent.get()) text->text = std::to_string(shownYear);
    if (sl::Image* image = imageComponent.get()) image->color = color;
}

void Year::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, textComponent, imageComponent, year);
}

} // namespace starlume
