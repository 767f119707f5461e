/*
 * Runs the matching rounds from setup to completion. PrepareRounds() fixes the counts and draws
 * each round's slot planets; BeginRound() adds the decoys and deals the list out to shuffled
 * tiles. A tile tapped while a slot is selected and a tile dropped on a slot both go to the slot's
 * setAnswer(), and Check_Answer() judges an answer and ends the round. Two kinds of index meet
 * here: a slot's order is its position in planetObjs and answers, while a tile's order is a planet
 * number. Round() and IsRight() need the lists PrepareRounds() builds, so it must succeed first.
 */
#include "games/match_order/MO_GameManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "games/hub/GameAnimations.h"
#include "games/hub/GameRandom.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "games/hub/ScreenPlaces.h"
#include "games/match_order/MO_PlanetScript.h"
#include "games/match_order/MO_TextureManager.h"
#include "games/match_order/MO_optionScript.h"

namespace starlume::games {

bool MO_GameManager::PrepareRounds() {
    slotCount_ = std::min(static_cast<int>(planetObjs.size()), PlanetCount());
    if (slotCount_ < static_cast<int>(planetObjs.size()))
        sl::log::Warn("games: {} planet slots but {} planets; using {} slots", planetObjs.size(), PlanetCount(),
                      slotCount_);
    // A decoy needs a planet that is on no slot and a tile of its own: with 4 slots, 8 planets and
    // 6 tiles, this is min(4, 2) = 2. It goes negative when there are fewer tiles than slots,
    // hence the clamp to 0 below.
    const int most = std::min(PlanetCount() - slotCount_, static_cast<int>(optionsObjs.size()) - slotCount_);
    if (extraOptions > most) {
        sl::log::Warn("games: {} decoy tiles asked for but {} can be offered; offering {}", extraOptions, most, most);
        extraOptions = std::max(most, 0);
    }
    if (slotCount_ == 0 || static_cast<int>(optionsObjs.size()) < slotCount_) {
        GiveUp("Match Order is missing its planet slots or its number tiles.");
        return false;
    }
    // Only the slots' planets are drawn here, for all rounds in advance; BeginRound() appends the
    // decoys when a round starts.
    preIdentRounds.clear();
    for (int r = 0; r < finalRoundCount; ++r)
        preIdentRounds.push_back(DrawDistinct(slotCount_, PlanetCount(), {}, "the planets of a round"));
    for (int i = 0; i < static_cast<int>(planetObjs.size()); ++i)
        if (MO_PlanetScript* slot = planetObjs[static_cast<std::size_t>(i)].get()) {
            // This index ties the slot to its entry in answers and in the round list, so it must
            // equal the slot's position in planetObjs.
            slot->order = i;
            slot->gameManager = this;
            slot->looks = textureManager;
            slot->gameObject()->SetActive(i < slotCount_);
        }
    const int tiles = slotCount_ + extraOptions;
    for (int i = 0; i < static_cast<int>(optionsObjs.size()); ++i)
        if (MO_optionScript* tile = optionsObjs[static_cast<std::size_t>(i)].get()) {
            tile->gameManager = this;
            tile->gameObject()->SetActive(i < tiles);
        }
    // -1 marks a slot without an answer. Planet numbers start at 0, so it can never match a round
    // entry.
    answers.assign(static_cast<std::size_t>(slotCount_), -1);
    return true;
}

void MO_GameManager::BeginRound() {
    std::vector<int>& round = Round();
    // The list is rebuilt every round: a second start of a round must not find last time's decoys.
    round.resize(static_cast<std::size_t>(slotCount_));
    for (int i = 0; i < slotCount_; ++i) {
        const auto planet = static_cast<std::size_t>(round[static_cast<std::size_t>(i)]);
        if (MO_PlanetScript* slot = planetObjs[static_cast<std::size_t>(i)].get())
            slot->Show(round[static_cast<std::size_t>(i)], planets->planetNames[planet],
                       planets->planetImagesBottom[planet], planets->planetGlowBlue[planet],
                       planets->planetGlowRed[planet], planets->planetGlowGreen[planet]);
    }
    // Decoys go behind the slots' planets: IsRight() reads entry i as the planet of slot i, and
    // RoundComplete() takes the first slotCount_ entries as the real ones.
    for (int decoy : DrawDistinct(extraOptions, PlanetCount(), round, "the decoys of a round")) round.push_back(decoy);

    std::vector<sl::Ref<MO_optionScript>> tiles(optionsObjs.begin(),
                                                optionsObjs.begin() + static_cast<std::ptrdiff_t>(round.size()));
    // The tiles are shuffled, not the list. Numbers change places on screen while entry i still
    // belongs to slot i.
    Shuffle(tiles);
    roundTiles_ = tiles;
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (MO_optionScript* tile = tiles[k].get()) {
            tile->order = round[k];
            tile->setText();
        }
    // Hiding comes after Show() has filled the slots. Check_Answer() reveals the hidden part again
    // once the slot is right.
    for (auto& ref : planetObjs)
        if (MO_PlanetScript* slot = ref.get()) {
            if (difficulty == kMedium) slot->HidePlanet();
            if (difficulty == kHard) slot->HideName();
        }
}

MO_optionScript* MO_GameManager::TileFor(int ans) const {
    for (const auto& ref : roundTiles_)
        if (MO_optionScript* tile = ref.get(); tile && tile->order == ans) return tile;
    return nullptr;
}

bool MO_GameManager::IsRight(int slot) const {
    const auto& round = preIdentRounds[static_cast<std::size_t>(currentRound)];
    return answers[static_cast<std::size_t>(slot)] == round[static_cast<std::size_t>(slot)];
}

// True with exactly one slot not yet right, whether it is empty or wrongly answered; a finished
// round gives false.
bool MO_GameManager::CheckIfLastPlanet() const {
    int open = 0;
    for (int i = 0; i < slotCount_; ++i)
        if (!IsRight(i)) ++open;
    return open == 1;
}

void MO_GameManager::PlayPlanetNameVO(MO_PlanetScript* slot, bool done, bool isManual) {
    if (!done) {
        if (difficulty == kMedium)
            if (sl::AudioSource* glass = glassSFX.get()) glass->Play();
        // On hard the name is hidden, and speaking it would tell the player which planet the slot
        // holds.
        if (difficulty == kHard) return;
    }
    if (!isManual) return;
    StopSounds();
    PlayPlanetName(Round()[static_cast<std::size_t>(slot->order)]);
}

void MO_GameManager::SlotTapped(MO_PlanetScript* slot) {
    if (!isPlaying || isPaused || isGameOver || isRoundDone || !slot) return;
    if (slot->done) {
        PlayPlanetNameVO(slot, true, slot->isManual);
        return;
    }
    // A second tap on the selected slot deselects it, but only while it has no answer; an answered
    // slot stays selected.
    if (actvPlanet.get() == slot && !slot->hasAnswer) {
        slot->Deselect(false);
        actvPlanet.reset();
        return;
    }
    if (MO_PlanetScript* previous = actvPlanet.get(); previous && previous != slot) previous->Deselect(true);
    actvPlanet = slot;
    PlayPlanetNameVO(slot, false, slot->isManual);
    // Check_Answer() clears isManual before it selects the last slot by itself. Setting it back
    // here keeps just that one selection from speaking the name.
    slot->isManual = true;
    setDupColor();
    slot->Select(slot->hasAnswer);
}

void MO_GameManager::TilePressed(MO_optionScript* tile) {
    if (isRoundDone || isPaused || isGameOver || !isPlaying || tile->done) return;
    MO_PlanetScript* slot = actvPlanet.get();
    if (slot && !slot->done) {
        tile->isTapped = true;
        slot->setAnswer(tile->order, true);
        // The state is read again after setAnswer(): a tile that is done by now is not picked up.
        // For one that is, isHolding makes TileReleased() send it back instead of answering a
        // second time.
        if (!tile->done && AcceptsAnswers()) {
            tile->PickUp();
            tile->isHolding = true;
        }
        return;
    }
    tile->PickUp();
}

void MO_GameManager::TileDragged(MO_optionScript* tile, sl::Vector2 screen) {
    if (!tile->selected) return;
    if (sl::Transform* parent = tile->transform()->parent())
        if (sl::RectTransform* area = parent->gameObject()->rectTransform())
            tile->gameObject()->rectTransform()->SetAnchoredPosition(ScreenToAnchored(*area, screen));
    // Worked out afresh on each move, so a tile dragged off a slot stops counting as over it.
    tile->colliding = false;
    for (auto& ref : planetObjs)
        if (MO_PlanetScript* slot = ref.get(); slot && !slot->done && IsOver(slot->gameObject(), screen))
            tile->colliding = true;
}

void MO_GameManager::TileReleased(MO_optionScript* tile, sl::Vector2 screen) {
    if (!tile->selected) return;
    // Moves the tile to the release point first, so that its position and colliding flag match
    // where it was let go.
    TileDragged(tile, screen);
    tile->selected = false;
    MO_PlanetScript* target = nullptr;
    // If open slots overlap under the point, the later one in planetObjs wins.
    for (auto& ref : planetObjs)
        if (MO_PlanetScript* slot = ref.get(); slot && !slot->done && IsOver(slot->gameObject(), screen)) target = slot;
    const bool answeredByTap = tile->isHolding;
    tile->isHolding = false;
    if (!target || answeredByTap || !AcceptsAnswers() || tile->isPlaying) {
        tile->resetPosition();
        return;
    }
    // Left on the slot while it is judged.
    tile->isPlaying = true;
    tile->isTapped = false;
    tile->RemoveTrail();
    target->setAnswer(tile->order, false);
}

void MO_GameManager::Check_Answer(int order, int ans, bool isTapped) {
    if (order < 0 || order >= slotCount_) return;
    MO_PlanetScript* slot = planetObjs[static_cast<std::size_t>(order)].get();
    answers[static_cast<std::size_t>(order)] = ans;
    DupIndexes.clear();
    for (int j = 0; j < slotCount_; ++j) {
        const int a = answers[static_cast<std::size_t>(j)];
        // Empty slots are skipped, or two of them would count as duplicates of each other. Answers
        // of 3, -1, 3, 5 give DupIndexes 0 and 2.
        if (a == -1) continue;
        for (int k = 0; k < slotCount_; ++k)
            if (k != j && answers[static_cast<std::size_t>(k)] == a) {
                DupIndexes.push_back(j);
                break;
            }
    }
    setDupColor();
    MO_optionScript* tile = TileFor(ans);
    if (IsRight(order)) {
        slot->correctAnswer();
        slot->playCorrectAnimation();
        if (tile) tile->setDone();
        if (difficulty == kHard) slot->ShowName(0.4f);
        if (difficulty == kMedium) slot->ShowPlanet(0.4f);
        PlaySound(kRight);
        actvPlanet.reset();
        setDupColor();
        // The planets of a round's slots are distinct, so the same number on another slot must be
        // wrong there and can be taken away.
        if (std::find(DupIndexes.begin(), DupIndexes.end(), order) != DupIndexes.end()) SettleDuplicates(order);
        PlayPlanetName(Round()[static_cast<std::size_t>(order)]);
        ++planetCountChecker;
        // With one slot left it is selected for the player. actvPlanet was cleared above, so
        // SlotTapped() selects the slot rather than toggling it off.
        if (CheckIfLastPlanet())
            for (int i = 0; i < slotCount_; ++i)
                if (!IsRight(i)) {
                    MO_PlanetScript* last = planetObjs[static_cast<std::size_t>(i)].get();
                    last->isManual = false;
                    SlotTapped(last);
                    break;
                }
    } else {
        if (tile) tile->playWrongAnimation(isTapped || !tile->isPlaying);
        if (QuizScoreManager* score = scoreManager.get()) score->AddWrong();
        slot->wrongAnswerTexture(actvPlanet.get() == slot, difficulty == kHard);
        slot->playWrongAnimation();
        PlaySound(kWrong);
        Vibrate();
        // After a wrong answer the selection is dropped, except when a single slot is open: there
        // it stays, ready for the next try.
        if (!CheckIfLastPlanet())
            if (MO_PlanetScript* selected = actvPlanet.get()) {
                selected->wrongAnswerTexture(false, difficulty == kHard);
                selected->Deselect(true);
                actvPlanet.reset();
            }
    }
    // Counted anew from answers each time, since a slot's answer can be replaced or cleared
    // between calls.
    correctAns = 0;
    for (int i = 0; i < slotCount_; ++i) correctAns += IsRight(i) ? 1 : 0;
    if (correctAns == slotCount_) RoundComplete();
}

void MO_GameManager::SettleDuplicates(int rightSlot) {
    // setDupColor() has just painted this slot as wrong because it was still listed as a
    // duplicate, so its correct look is put back.
    if (MO_PlanetScript* slot = planetObjs[static_cast<std::size_t>(rightSlot)].get()) slot->correctAnswer();
    for (int j : DupIndexes) {
        if (j == rightSlot) continue;
        if (MO_PlanetScript* other = planetObjs[static_cast<std::size_t>(j)].get())
            other->ClearAnswer(difficulty == kHard);
        answers[static_cast<std::size_t>(j)] = -1;
    }
    DupIndexes.clear();
}

void MO_GameManager::setDupColor() {
    for (int i = 0; i < slotCount_; ++i) {
        MO_PlanetScript* slot = planetObjs[static_cast<std::size_t>(i)].get();
        if (!slot || answers[static_cast<std::size_t>(i)] == -1) continue;
        const bool duplicate = std::find(DupIndexes.begin(), DupIndexes.end(), i) != DupIndexes.end();
        // Being a duplicate outweighs being right, so a right slot shows as wrong until
        // SettleDuplicates() has cleared its twin. Empty slots keep their look.
        if (IsRight(i) && !duplicate) slot->correctAnswer();
        else if (duplicate || !IsRight(i)) slot->wrongAnswerTexture(actvPlanet.get() == slot, difficulty == kHard);
    }
}

void MO_GameManager::RoundComplete() {
    isRoundDone = true;
    // Tiles from slotCount_ on stand for decoys and stay still: with 4 slots and 2 decoys, tiles 0
    // to 3 celebrate.
    for (std::size_t k = 0; k < roundTiles_.size() && static_cast<int>(k) < slotCount_; ++k)
        if (MO_optionScript* tile = roundTiles_[k].get()) {
            PlayAnimation(tile->gameObject(), "OptionCorrect");
            if (sl::ParticleSystem* p = tile->impulse.get()) p->Play();
        }
    for (auto& ref : planetObjs)
        if (MO_PlanetScript* slot = ref.get()) slot->playCorrectAnimation();
    PlaySound(kRoundComplete);
    FinishRound(NextRoundTimer);
}

void MO_GameManager::Next_Round() {
    if (isPlaying && !isGameOver) NextRoundOrEnd();
}

void MO_GameManager::Show_End_Panel() {
    if (isPlaying && !isGameOver) {
        // Puts the game on its final round, index 4 of 5 rounds, before NextRoundOrEnd() moves it
        // on.
        currentRound = finalRoundCount - 1;
        NextRoundOrEnd();
    }
}

// Empties the answers and selection and resets slots and tiles, including inactive ones. The drawn
// rounds are kept, and roundTiles_ stays until BeginRound() replaces it.
void MO_GameManager::ClearRound() {
    answers.assign(static_cast<std::size_t>(slotCount_), -1);
    DupIndexes.clear();
    actvPlanet.reset();
    planetCountChecker = 0;
    correctAns = 0;
    for (auto& ref : planetObjs)
        if (MO_PlanetScript* slot = ref.get()) slot->resetTexture(difficulty == kHard);
    for (auto& ref : optionsObjs)
        if (MO_optionScript* tile = ref.get()) tile->setDefault();
}

void MO_GameManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, planetObjs, optionsObjs, extraOptions, preIdentRounds, answers, DupIndexes, actvPlanet,
              planetCountChecker, correctAns, glassSFX, staticSource, textureManager);
}

} // namespace starlume::games
