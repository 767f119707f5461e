#pragma once
// Orbital elements of the comets the content has body records for, used by the realistic orbit
// mode. Add a comet here when a record for it is added.
#include <string_view>

#include "catalogue/ephemeris/CometOrbit.h"

namespace starlume {

// Elements of the comet whose record is named `objectName`, or null when none are known.
const ephemeris::CometElements* FindCometElements(std::string_view objectName);

} // namespace starlume
