#pragma once
// The looks of the cutaway views, assets/scenes/cutaway-layers.json, shared by the scenes that cut
// bodies open: each kind of layer's colour, each body's layer radii and atmosphere, and the angle
// the cut is seen from.
#include "ar/cutaway/LayeredModel.h"
#include "engine/math/Vector.h"

namespace starlume {

struct CutawayValues {
    cutaway::LayerLooks looks;
    // The cut's turn about the body, in degrees: the cut face is seen at an angle.
    sl::Vector3 viewAngles;
};

// The values, or neutral ones (white layers, evenly spaced) when the file has a problem (logged).
CutawayValues LoadCutawayValues();

} // namespace starlume
