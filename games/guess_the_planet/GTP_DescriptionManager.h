#pragma once
// The clues of a Guess the Planet round, typed out: three different clues of the planet for the
// chosen difficulty, each followed by a blank line, the whole typed in `duration` seconds.
#include <optional>
#include <string>

#include "games/guess_the_planet/ClueFile.h"
#include "games/hub/TypewriterText.h"

namespace starlume::games {

class GTP_DescriptionManager : public TypewriterText {
    SL_COMPONENT(GTP_DescriptionManager, TypewriterText)
public:
    static constexpr int kCluesPerRound = 3;

    std::optional<ClueFile> content;
    float duration = 6;
    // A round draws its clues from the first this many of each list.
    int cluePool = 10;
    int planetCount = 8;
    // Why the clue file could not be used; empty when it could.
    std::string problem;

    // Reads the clue file unless it was read; false (with `problem`) when it cannot be used.
    bool EnsureContent();
    // Types three clues of `planet` on `difficulty`; false when there are none to type.
    bool setDescription(int difficulty, int planet);

    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
