#pragma once
// The cells of the calendar: one Day per cell of the day grid (the cell is a button) and one Year
// per cell of the year row.
#include "catalogue/orbit/CalendarMath.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace sl {
class Image;
class Text;
} // namespace sl

namespace starlume {

class Day : public sl::Behaviour {
    SL_COMPONENT(Day, sl::Behaviour)
public:
    sl::Ref<sl::Text> textComponent; // the first text among the children
    sl::Ref<sl::Image> imageComponent; // the cell's own image
    LocalDateTime date; // the day and time the cell stands for

    // Shows the date's day of the month and colours the cell.
    void SetDay(const LocalDateTime& day, sl::Color color);
    // The cell's click: moves the simulated time to the cell's date and pauses, unless the cell
    // already shows the simulated day or no calculator exists.
    void SetDate();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection click_;
};

class Year : public sl::Behaviour {
    SL_COMPONENT(Year, sl::Behaviour)
public:
    sl::Ref<sl::Text> textComponent;
    sl::Ref<sl::Image> imageComponent;
    int year = 0;

    void SetYear(int shownYear, sl::Color color);

    void Awake() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
