#pragma once
// Keeps a card's panel beside its body and the same size on the screen however far the card is:
// each frame the panel's holder stands just right of the model (as the camera sees it) and is
// scaled so that one canvas unit of the panel spans as many pixels as one unit of the screen's
// canvases. Without it a panel at arm's length would be a few pixels tall. Seen from afar it keeps
// to its card's neighbourhood: no wider than `maxWidth` scene units (about two cards), as long as
// it stays at least `minShare` of its screen size, below which its letters could not be read. A
// panel that would leave the window on the right, or cover another tracked card there, stands at
// the body's left, and where neither side holds it, centred under the body. A panel marked `above` stands centred over
// the body instead (a heading that names what to do next).
#include "engine/core/Component.h"

namespace sl {
class Transform;
}

namespace starlume {

class PanelScreenSize : public sl::Behaviour {
    SL_COMPONENT(PanelScreenSize, sl::Behaviour)
public:
    // The body the panel stands beside (its radius is half its scale: a unit sphere).
    sl::Ref<sl::Transform> model;
    // Canvas units between the model's edge and the panel.
    float gap = 24;
    float maxWidth = 13;
    float minShare = 0.6f;
    // Centred above the body rather than beside it (the panel's pivot at its centre).
    bool above = false;

    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
