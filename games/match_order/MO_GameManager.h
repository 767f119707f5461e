#pragma once
// Match Order: each round shows four planets on slots with their names, and six number tiles.
// The player gives each planet its order from the Sun (planet number + 1) by selecting a slot
// and tapping a tile, or by dragging a tile onto a slot; four numbers belong to the planets
// shown, two are decoys. The round ends when every slot holds its right number.
#include <vector>

#include "games/hub/QuizGameManager.h"

namespace starlume::games {

class MO_optionScript;
class MO_PlanetScript;
class MO_TextureManager;

class MO_GameManager : public QuizGameManager {
    SL_COMPONENT(MO_GameManager, QuizGameManager)
public:
    enum Sound { kRoundComplete = 0, kRight = 1, kWrong = 2, kButton = 3 };

    std::vector<sl::Ref<MO_PlanetScript>> planetObjs;
    std::vector<sl::Ref<MO_optionScript>> optionsObjs;
    int extraOptions = 2;
    // Per round its planets: the slots' planets in slot order, then the round's decoys.
    std::vector<std::vector<int>> preIdentRounds;
    std::vector<int> answers;
    std::vector<int> DupIndexes;
    sl::Ref<MO_PlanetScript> actvPlanet;
    int planetCountChecker = 0;
    int correctAns = 0;
    sl::Ref<sl::AudioSource> glassSFX;
    sl::Ref<sl::AudioSource> staticSource;
    sl::Ref<MO_TextureManager> textureManager;

    void SlotTapped(MO_PlanetScript* slot);
    void TilePressed(MO_optionScript* tile);
    void TileDragged(MO_optionScript* tile, sl::Vector2 screen);
    void TileReleased(MO_optionScript* tile, sl::Vector2 screen);
    void Check_Answer(int order, int ans, bool isTapped);
    void setDupColor();
    bool CheckIfLastPlanet() const;
    void PlayPlanetNameVO(MO_PlanetScript* slot, bool done, bool isManual);
    void Next_Round();
    void Show_End_Panel();
    // The tile that stands for planet `ans` this round, or null.
    MO_optionScript* TileFor(int ans) const;
    int SlotCount() const { return slotCount_; }
    void Inspect(sl::Inspector& in) override;

protected:
    bool PrepareRounds() override;
    void BeginRound() override;
    void ClearRound() override;
    int ButtonSoundIndex() const override { return kButton; }

private:
    void RoundComplete();
    void SettleDuplicates(int rightSlot);
    std::vector<int>& Round() { return preIdentRounds[static_cast<std::size_t>(currentRound)]; }
    bool IsRight(int slot) const;
    int slotCount_ = 0;
    // The tiles of this round, in round-list order (tile k stands for entry k).
    std::vector<sl::Ref<MO_optionScript>> roundTiles_;
};

} // namespace starlume::games
