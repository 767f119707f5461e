#pragma once

#include <string>
#include <vector>

#include "catalogue/ephemeris/CivilDateTime.h"
#include "catalogue/ephemeris/ScenePlacement.h"

namespace starlume::orbit {

struct DisplayBody {
    std::string name;
    ephemeris::SceneVector scene;
};

// The display placement mode lives with the scene's orbit calculator; whoever links that in
// hands the command an implementation of this interface.
class DisplayModeProvider {
public:
    virtual ~DisplayModeProvider() = default;
    virtual std::vector<DisplayBody> placeBodies(const ephemeris::CivilDateTime& date) = 0;
};

} // namespace starlume::orbit
