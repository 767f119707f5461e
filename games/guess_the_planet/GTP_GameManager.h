#pragma once
// Guess the Planet: each round shows a planet's picture (hidden on hard) and three clues typed
// out; a row of name labels offers the right planet and some wrong ones. The player drags a name
// onto the planet; the right one ends the round. Every planet comes once per game.
#include <string>
#include <vector>

#include "games/hub/QuizGameManager.h"

namespace sl {
class Image;
} // namespace sl

namespace starlume::games {

class GTP_DescriptionManager;
class GTP_OptionScript;

class GTP_GameManager : public QuizGameManager {
    SL_COMPONENT(GTP_GameManager, QuizGameManager)
public:
    enum Sound { kGameComplete = 0, kWrong = 1, kRoundComplete = 2, kButton = 3 };

    std::vector<int> preIdentTargets;
    int targetPlanet = -1;
    std::vector<sl::Ref<GTP_OptionScript>> options;
    int extraOptionsCount = 3;
    std::vector<int> answers;
    sl::Ref<sl::Image> planetImage, unknownPlanetImage;
    sl::Color coverDefault{1, 1, 1, 1}, coverWrong{1, 0.45f, 0.4f, 1};
    sl::Ref<sl::GameObject> irisHud;
    // Where a label is dropped: the object tagged "planets" over the picture.
    sl::Ref<sl::GameObject> dropTarget;
    sl::Ref<GTP_DescriptionManager> descriptionManager;
    sl::Ref<sl::AudioSource> staticSource;

    void NextTemplate();
    void CorrectAnswer();
    void wrongAnswer();
    void RoundDone();
    void LabelDragged(GTP_OptionScript* label, sl::Vector2 screen);
    void PlayStatic();
    void Inspect(sl::Inspector& in) override;

protected:
    bool PrepareRounds() override;
    void BeginRound() override;
    void ClearRound() override;
    int ButtonSoundIndex() const override { return kButton; }

private:
    sl::Routine IECoverFlash();
    void ApplyHiddenPicture();
};

} // namespace starlume::games
