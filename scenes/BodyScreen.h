#pragma once
// The screen and camera rig the body explorers share (moons, probes, stars and the gallery
// scenes), on the 1280 x 720 reference canvas, clear of the menu's mode bar at the top and its
// notice at the bottom middle:
//   - behind everything, the drag surface that turns the view;
//   - bottom left, the info panel: the body's name, one or two detail lines, the description,
//     previous / number / next and the narration bar;
//   - right, the Zoom and Navigate toggles; bottom-right corner, the zoom dial or the scene's
//     navigation dial, one at a time;
//   - a top row the scene may fill with its choice toggles.
#include <string>

#include "engine/math/Vector.h"
#include "scenes/kit/ExplorerControls.h"

namespace sl {
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Button;
class Toggle;
class ToggleGroup;
} // namespace sl

namespace starlume {

class BodyFraming;
class BodyViewer;
class QuarterRadialSlider;

namespace body_screen {

using Dial = kit::QuarterDial;

struct Screen {
    sl::GameObject* canvas = nullptr;
    sl::GameObject* topRow = nullptr; // centred under the mode bar
    sl::GameObject* info = nullptr;
    sl::Text *title = nullptr, *detail = nullptr, *detail2 = nullptr, *description = nullptr, *numbering = nullptr;
    sl::Button *previous = nullptr, *next = nullptr;
    sl::GameObject* navigationPanel = nullptr; // shown by the Navigate toggle; holds the scene's dial
    Dial zoom;
    BodyFraming* framing = nullptr; // keeps the body clear of the panels; a scene adds its own
};

// The camera rig: child 0 the camera, child 1 the zoom target; the sky around it.
sl::GameObject* BuildRig(sl::Scene& scene, BodyViewer& viewer, float skyRadius);
// A quarter dial in the bottom-right corner of `parent` with its title, in the style's accent.
Dial BuildDial(sl::Scene& scene, sl::GameObject* parent, const std::string& name, const std::string& title);
// The shared screen bound to `viewer` (drag, zoom dial and slider, narration, panels).
Screen BuildScreen(sl::Scene& scene, BodyViewer& viewer);
// A choice toggle of the top row: a dark face, its label, lit while on.
sl::Toggle* ChoiceToggle(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                         sl::Vector2 size, const std::string& label, sl::ToggleGroup* group);

} // namespace body_screen
} // namespace starlume
