#pragma once
// The open list of a drop-down: the engine keeps only the options and the expanded flag, so the
// front end lays the entries out under the control, draws them and turns a click on one into
// the choice.
#include <optional>
#include <vector>

#include "engine/math/Ray.h"

namespace sl {
class Dropdown;
}

namespace starlume::frontend {

// Screen rectangles (pixels from the bottom-left) of the entries, top entry first, one control
// height each, right under the control.
std::vector<sl::Rect> DropdownEntryRects(const sl::Dropdown& dropdown);

// Every expanded, active drop-down of the loaded UI.
std::vector<sl::Dropdown*> ExpandedDropdowns();

struct DropdownPress {
    bool consumed = false; // the press belongs to an open list and must not reach the scene
};

// A pointer press at `screen`: on an entry it chooses that entry (and the press is consumed);
// anywhere else outside the control it closes the list.
DropdownPress PressOnDropdownLists(sl::Vector2 screen);

} // namespace starlume::frontend
