#pragma once
// Fill in the Blanks: each round shows a planet's picture and its typed-out description, one
// blank per letter of its name and letter tiles scattered below. The player fills the blanks by
// selecting one and tapping a tile, or by dragging a tile onto a blank; the round ends when the
// name is complete. Every planet comes once per game; the shell (rounds, clock, panels) is
// QuizGameManager's.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "games/hub/QuizGameManager.h"

namespace sl {
class Image;
class RectTransform;
} // namespace sl

namespace starlume::games {

class FTB_BlankPanelScript;
class FTB_DescriptionManager;
class FTB_LetterHolderScript;
class FTB_OptionScript;

// How blanks and tiles look; configured per scene object.
struct FTB_Looks {
    sl::Vector2 blankSize{72, 84};
    sl::Vector2 tileSize{76, 76};
    int blankFontSize = 44;
    int tileFontSize = 40;
    int tileGrownFontSize = 58;
    sl::Color blankDefault{0.16f, 0.22f, 0.42f, 1}, blankSelected{0.98f, 0.78f, 0.2f, 1};
    sl::Color blankCorrect{0.22f, 0.7f, 0.38f, 1}, blankHint{0.35f, 0.55f, 0.85f, 1};
    sl::Color blankComplete{0.3f, 0.85f, 0.5f, 1};
    sl::Color tileColor{0.95f, 0.95f, 1, 1}, tileLetter{0.1f, 0.12f, 0.3f, 1}, tileUsed{1, 1, 1, 0.25f};
    sl::Color letterColor{1, 1, 1, 1};
};

class FTB_GameManager : public QuizGameManager {
    SL_COMPONENT(FTB_GameManager, QuizGameManager)
public:
    enum Sound { kGameComplete = 0, kCorrectLetter = 1, kWrongLetter = 2, kRoundComplete = 3, kButton = 4 };

    std::vector<int> preIdentTargets;
    int targetPlanet = -1;
    std::string targetPlanetName; // upper-cased
    std::string planetNameLetters;
    std::vector<sl::Ref<FTB_BlankPanelScript>> blanksSpawned;
    std::vector<sl::Ref<FTB_OptionScript>> RoundedOptions;
    std::vector<sl::Vector2> letterTransPositions;
    int extraOptions = 0;
    int finalOptionCount = 10;
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int correctCount = 0;
    sl::Ref<FTB_BlankPanelScript> actvBlankPanel;
    int activeBlankOrder = -1;
    sl::Ref<FTB_BlankPanelScript> hoveredBlankPanel;
    float width = 72; // of a blank
    float tobeAdd = 12; // between blanks
    sl::Ref<sl::Image> planetImg, planetCoverImg;
    sl::Ref<FTB_LetterHolderScript> letterHolder;
    bool holderIsPlaying = false;
    bool isHolding = false;
    sl::Ref<FTB_DescriptionManager> descriptionManager;
    // Parents of the round's blanks and tiles (centre-pivoted rectangles).
    sl::Ref<sl::GameObject> blankRow, tileArea;
    FTB_Looks looks;
    sl::AudioClipPtr blankSound; // a blank selected
    sl::Ref<sl::AudioSource> staticSource; // a tile picked up

    // Between the game's parts.
    void SelectBlank(FTB_BlankPanelScript* blank);
    void ResetActiveBlankPanel();
    void TilePressed(FTB_OptionScript* tile);
    void TileDragged(FTB_OptionScript* tile, sl::Vector2 screen);
    void TileReleased(FTB_OptionScript* tile, sl::Vector2 screen);
    void addCorrect(char letter, bool isTapped);
    void wrongAnswer(char letter);
    void showLetterHolder(char letter);
    void resetLetterHolder();
    // The skip control.
    void NextRound(bool is_Skipped);

    void Inspect(sl::Inspector& in) override;

protected:
    bool PrepareRounds() override;
    void BeginRound() override;
    void ClearRound() override;
    int ButtonSoundIndex() const override { return kButton; }

private:
    void BuildBlanks();
    void BuildTiles();
    void ApplyDifficulty();
    void FillFromTile(FTB_OptionScript* tile, FTB_BlankPanelScript* blank, bool isTapped);
    void SelectNextBlank();
    void CompleteRound();
    void RevealPicture(float seconds);
    sl::RectTransform* TileParent() const;
};

} // namespace starlume::games
