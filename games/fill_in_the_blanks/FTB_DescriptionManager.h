#pragma once
// Types the round's planet description out in Fill in the Blanks.
#include <string>
#include <vector>

#include "games/hub/TypewriterText.h"

namespace starlume::games {

class FTB_DescriptionManager : public TypewriterText {
    SL_COMPONENT(FTB_DescriptionManager, TypewriterText)
public:
    // One per planet number, each ending with a line break (the one character not typed).
    std::vector<std::string> descriptions;

    // False when there is no description for the planet (nothing is typed then).
    bool SetDescription(int planet);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
