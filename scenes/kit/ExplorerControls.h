#pragma once
// The explorers' shared controls, built the same way in the solar-system explorer and the body
// explorers: a UI group that fades as one, the quarter dial standing in the bottom-right corner
// (its track and fill rings, its title and its knob), the snapped knob of a picking dial, and the
// narration bar's seek bar beside a play button.
#include <string>

#include "engine/math/Vector.h"

namespace sl {
class Button;
class GameObject;
class Image;
class Scene;
} // namespace sl

namespace starlume {

class SoundBar;

namespace kit {

// A rectangle stretched over its parent with a canvas group, so that it shows and hides as one.
sl::GameObject* FadeGroup(sl::Scene& scene, const std::string& name, sl::GameObject* parent);

struct QuarterDial {
    sl::GameObject* frame = nullptr; // pivot at the arc's centre, in the bottom-right corner
    sl::Image* fill = nullptr;
    sl::GameObject* head = nullptr; // the knob, at the arc's start
};

// "<name> Dial" in the bottom-right corner of `parent`, its fill in `accent`.
QuarterDial BuildQuarterDial(sl::Scene& scene, sl::GameObject* parent, const std::string& name,
                             const std::string& title, sl::Color accent);
// The knob a picking dial shows snapped to the middle of its band, while its own head (made
// nearly clear) follows the finger.
sl::Image* SnappedKnob(sl::Scene& scene, const QuarterDial& dial);

struct SeekBarLook {
    float left = 0, width = 130, thickness = 8; // in the row, from its centre
    sl::Color track, fill;
};
// The seek bar of the narration in `row`, driving `play`'s face and caption.
SoundBar* BuildSeekBar(sl::Scene& scene, sl::GameObject* row, sl::Button* play, const SeekBarLook& look);

} // namespace kit
} // namespace starlume
