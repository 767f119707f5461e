#pragma once
// The geometry of the quarter-circle dials: a knob slides along a quarter turn around the dial's
// centre, from straight left of it (turn fraction 0) to straight above it (0.25). The quarter is
// cut into ten bands of 9 degrees; the body navigator gives the Sun the first two bands and one
// band to each planet after it. Plain functions, so the dials and their tests share them.
#include "engine/math/Vector.h"

namespace starlume::dial {

inline constexpr float kQuarter = 0.25f;
inline constexpr float kBand = 0.025f;
inline constexpr float kRadius = 490; // UI units from the dial's centre to its knob
inline constexpr int kSunSlot = 2;
inline constexpr int kLastSlot = 10; // Neptune

// The turn fraction of a point given relative to the dial's centre.
float TurnFraction(sl::Vector2 local);
// Whether a turn fraction lies on the dial's quarter.
constexpr bool OnArc(float a) { return a >= 0 && a <= kQuarter; }
// Where the knob sits at turn fraction a, and its turn about the screen axis in degrees.
sl::Vector2 HeadPosition(float a);
float HeadRotation(float a);
// Band k covers [k x 0.025, (k + 1) x 0.025); 0.25 itself is band 10.
int Band(float a);
float BandMiddle(int band);

// Body navigator: slot 2 is the Sun, slots 3 to 10 the planets. The top of the arc belongs to
// the last planet's band.
int NavigatorSlot(float a);
float SlotMiddle(int slot);
// The body index of a slot (8 the Sun, 0-7 the planets), -1 for a slot that stands for none.
int BodyOfSlot(int slot);
// The slot of a body index, -1 for a body the navigator does not show (the Moon, none).
int SlotOfBody(int body);

} // namespace starlume::dial
