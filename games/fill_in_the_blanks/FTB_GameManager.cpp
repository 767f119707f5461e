/*
 * Runs the rounds of a game in which a planet's name is filled in letter by letter. Each round
 * builds a row of blanks and a set of letter tiles, and a letter is offered by pressing a tile
 * while a blank is selected or by dropping a tile on a blank. A right letter goes through the
 * blank's CorrectAns, which calls back addCorrect; a wrong one goes to wrongAnswer. Once
 * correctCount, hints included, reaches the name's length, a delayed CompleteRound shows the
 * finish and calls FinishRound. ClearRound has to run before another round is built, because
 * building appends to the same lists.
 */
#include "games/fill_in_the_blanks/FTB_GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/fill_in_the_blanks/FTB_BlankPanelScript.h"
#include "games/fill_in_the_blanks/FTB_DescriptionManager.h"
#include "games/fill_in_the_blanks/FTB_LetterHolderScript.h"
#include "games/fill_in_the_blanks/FTB_OptionScript.h"
#include "games/fill_in_the_blanks/FTB_Rules.h"
#include "games/hub/GameAnimations.h"
#include "games/hub/GameRandom.h"
#include "games/hub/IrisRotator.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "games/hub/ScreenPlaces.h"

namespace starlume::games {
namespace {

constexpr int kSaturn = 5;

sl::GameObject* UiChild(const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size) {
    sl::GameObject* go = sl::GameObject::CreateUI(name, parent->transform());
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

sl::Text* CentredText(sl::GameObject* go, int fontSize, sl::Color colour) {
    auto* t = go->AddComponent<sl::Text>();
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = sl::TextAnchor::MiddleCenter;
    t->color = colour;
    return t;
}

} // namespace

bool FTB_GameManager::PrepareRounds() {
    preIdentTargets = DrawDistinct(finalRoundCount, PlanetCount(), {}, "the rounds of Fill in the Blanks");
    // Follows the number of planets really drawn, because BeginRound indexes this list by
    // currentRound and CompleteRound finds the last round by the count.
    finalRoundCount = static_cast<int>(preIdentTargets.size());
    width = looks.blankSize.x;
    if (!blankRow || !tileArea) {
        GiveUp("Fill in the Blanks is missing its blanks or its tiles.");
        return false;
    }
    return true;
}

sl::RectTransform* FTB_GameManager::TileParent() const {
    sl::GameObject* area = tileArea.get();
    return area ? area->rectTransform() : nullptr;
}

void FTB_GameManager::BeginRound() {
    targetPlanet = preIdentTargets[static_cast<std::size_t>(currentRound)];
    if (sl::Image* picture = planetImg.get()) {
        picture->sprite = planets->planetImagesMiddle[static_cast<std::size_t>(targetPlanet)];
        const float scale = targetPlanet == kSaturn ? 1.7f : 1.1f;
        picture->transform()->SetLocalScale({scale, scale, scale});
    }
    // Letters are compared exactly, so blanks and tiles are both built from this one upper-case
    // form.
    targetPlanetName = UpperLetters(PlanetName(targetPlanet));
    planetNameLetters = targetPlanetName;
    if (FTB_DescriptionManager* text = descriptionManager.get()) text->SetDescription(targetPlanet);
    BuildBlanks();
    BuildTiles();
    // Has to follow both builds, since the hints of an easy round index the blanks and tiles just
    // made.
    ApplyDifficulty();
}

void FTB_GameManager::BuildBlanks() {
    sl::GameObject* row = blankRow.get();
    const int n = static_cast<int>(targetPlanetName.size());
    // A name wider than the row is drawn with narrower blanks, never past the row's ends.
    const float rowWidth = row->rectTransform()->sizeDelta().x;
    float step = width + tobeAdd;
    float blankWidth = width;
    if (step * static_cast<float>(n) > rowWidth && n > 0) {
        // With width 100, tobeAdd 20 and 8 letters the blanks need 960; in a row of 720 the step
        // becomes 90 and the blank 75, which keeps the proportion of blank to gap.
        step = rowWidth / static_cast<float>(n);
        blankWidth = step * width / (width + tobeAdd);
    }
    for (int k = 0; k < n; ++k) {
        // Centres the blanks on the row's middle: four of them stand at -1.5, -0.5, 0.5 and 1.5
        // steps.
        const float x = (static_cast<float>(k) - static_cast<float>(n - 1) * 0.5f) * step;
        sl::GameObject* go = UiChild(std::to_string(k) + "_PanelBlank", row, {x, 0}, {blankWidth, looks.blankSize.y});
        go->SetTag("blankPanel");
        auto* panel = go->AddComponent<sl::Image>();
        panel->color = looks.blankDefault;
        sl::GameObject* glow = UiChild("Glow", go, {0, -looks.blankSize.y * 0.5f - 8}, {blankWidth, 6});
        auto* glowImage = glow->AddComponent<sl::Image>();
        glowImage->color = looks.blankComplete;
        // The glow is decoration and must not catch taps.
        glowImage->raycastTarget = false;
        glow->SetActive(false);
        sl::GameObject* letter = UiChild("Letter", go, {0, 0}, {blankWidth, looks.blankSize.y});
        auto* blank = go->AddComponent<FTB_BlankPanelScript>();
        blank->letterAnswer = targetPlanetName[static_cast<std::size_t>(k)];
        // Equals the blank's index in blanksSpawned, which SelectNextBlank relies on when it
        // counts on from activeBlankOrder.
        blank->blankOrder = k;
        blank->answerText = CentredText(letter, looks.blankFontSize, looks.letterColor);
        blank->panelImage = panel;
        blank->glowImage = glowImage;
        blank->defaultSprite = looks.blankDefault;
        blank->selectedSprite = looks.blankSelected;
        blank->correctSprite = looks.blankCorrect;
        blank->autoSelectSprite = looks.blankHint;
        blank->lastCorrectSprite = looks.blankComplete;
        blank->gameManager = this;
        blanksSpawned.emplace_back(blank);
    }
}

void FTB_GameManager::BuildTiles() {
    // At least one tile per letter of the name is asked for: a name of 7 letters with
    // finalOptionCount 5 still asks for 7.
    const std::string letters =
        TileLetters(targetPlanetName, std::max(finalOptionCount, static_cast<int>(targetPlanetName.size())), alphabet);
    extraOptions = static_cast<int>(letters.size() - targetPlanetName.size());
    std::vector<sl::Vector2> places = letterTransPositions;
    // The places are shuffled and not the letters, so a tile's index in RoundedOptions still
    // follows the order of TileLetters. ApplyDifficulty depends on that.
    Shuffle(places);
    // Every tile needs a place: missing places are added in rows under the area's middle.
    for (std::size_t i = places.size(); i < letters.size(); ++i) {
        const auto extra = static_cast<float>(i - letterTransPositions.size());
        places.push_back({(std::fmod(extra, 8.f) - 3.5f) * (looks.tileSize.x + 8), -(looks.tileSize.y + 8) * 1.5f});
    }
    if (places.size() > letterTransPositions.size())
        sl::log::Warn("games: {} letter tiles but {} places; the rest are lined up", letters.size(),
                      letterTransPositions.size());
    sl::GameObject* area = tileArea.get();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char letter = letters[i];
        sl::GameObject* go = UiChild(std::string("LetterOption_") + letter, area, places[i], looks.tileSize);
        auto* image = go->AddComponent<sl::Image>();
        image->color = looks.tileColor;
        sl::GameObject* face = UiChild("Letter", go, {0, 0}, looks.tileSize);
        auto* tile = go->AddComponent<FTB_OptionScript>();
        tile->letter = letter;
        tile->startPos = places[i];
        tile->startFontSize = looks.tileFontSize;
        tile->finalFontSize = looks.tileGrownFontSize;
        tile->outlineFont = looks.tileUsed;
        tile->letterText = CentredText(face, looks.tileFontSize, looks.tileLetter);
        tile->letterText->text.assign(1, letter);
        tile->tileImage = image;
        tile->gameManager = this;
        RoundedOptions.emplace_back(tile);
    }
}

void FTB_GameManager::ApplyDifficulty() {
    sl::Image* picture = planetImg.get();
    sl::Image* cover = planetCoverImg.get();
    // A reveal still fading from the round before would overwrite the colours set below.
    sl::tween::Kill(picture);
    sl::tween::Kill(cover);
    // A hard round starts with the picture transparent under an opaque cover, until RevealPicture
    // fades the one in and the other out. Other difficulties start in that revealed state.
    if (picture) picture->color = difficulty == kHard ? sl::Color(1, 1, 1, 0) : sl::Color::White();
    if (cover) cover->color = difficulty == kHard ? sl::Color::White() : sl::Color(1, 1, 1, 0);
    if (difficulty != kEasy) return;
    for (int p : HintPositions(static_cast<int>(targetPlanetName.size()))) {
        // One index serves both lists, which relies on TileLetters putting the name's own letters
        // first and in order.
        if (FTB_OptionScript* tile = RoundedOptions[static_cast<std::size_t>(p)].get()) tile->SetDone();
        if (FTB_BlankPanelScript* blank = blanksSpawned[static_cast<std::size_t>(p)].get()) blank->SetDone();
        // Counted here and not through addCorrect, so a hint plays no sound and can't complete the
        // round by itself.
        ++correctCount;
    }
}

void FTB_GameManager::SelectBlank(FTB_BlankPanelScript* blank) {
    if (!blank || !AcceptsAnswers() || blank->done) return;
    // Choosing the selected blank again deselects it.
    if (actvBlankPanel.get() == blank) {
        blank->toDefaultSprite();
        actvBlankPanel.reset();
        return;
    }
    if (FTB_BlankPanelScript* previous = actvBlankPanel.get()) previous->toDefaultSprite();
    actvBlankPanel = blank;
    // Outlives the selection: CorrectAns clears actvBlankPanel, and SelectNextBlank then goes on
    // from this position.
    activeBlankOrder = blank->blankOrder;
    blank->toSelectedSprite();
    if (sl::AudioSource* source = audioSource.get(); source && blankSound) source->PlayOneShot(blankSound);
}

void FTB_GameManager::ResetActiveBlankPanel() {
    if (!AcceptsAnswers()) return;
    if (FTB_BlankPanelScript* blank = actvBlankPanel.get()) blank->toDefaultSprite();
    actvBlankPanel.reset();
}

// A press does two jobs. If an open blank is selected, the tile's letter is judged against it at
// once; after that, a tile that isn't used up is picked up for dragging. A wrong letter can
// therefore still be dragged to another blank in the same press.
void FTB_GameManager::TilePressed(FTB_OptionScript* tile) {
    if (!AcceptsAnswers() || tile->answered) return;
    if (FTB_BlankPanelScript* blank = actvBlankPanel.get(); blank && !blank->done) {
        if (tile->letter == blank->letterAnswer) {
            tile->SetDone();
            tile->CorrectTap();
            blank->CorrectAns(true);
        } else {
            PlayAnimation(tile->gameObject(), "LetterOptionWrong");
            showLetterHolder(tile->letter);
            // Called before the selection is cleared, because wrongAnswer animates the selected
            // blank.
            wrongAnswer(tile->letter);
            blank->toDefaultSprite();
            actvBlankPanel.reset();
        }
    }
    // Checked a second time because the answer above may have ended the round or used up the tile.
    if (!AcceptsAnswers() || tile->answered) return;
    // Picked up for dragging, drawn above the other tiles.
    tile->startPos = tile->gameObject()->rectTransform()->anchoredPosition();
    // TileDragged and TileReleased ignore a tile without this flag, so a press that was refused
    // can't turn into a drag.
    tile->selected = true;
    isHolding = true;
    tile->transform()->SetAsLastSibling();
    showLetterHolder(tile->letter);
    if (sl::AudioSource* source = staticSource.get()) source->Play();
}

// Moves the held tile and tracks the open blank under the pointer in hoveredBlankPanel. Filled
// blanks are passed over, and if several open ones match, the last in the row wins.
void FTB_GameManager::TileDragged(FTB_OptionScript* tile, sl::Vector2 screen) {
    if (!tile->selected) return;
    if (sl::RectTransform* parent = TileParent())
        tile->gameObject()->rectTransform()->SetAnchoredPosition(ScreenToAnchored(*parent, screen));
    FTB_BlankPanelScript* over = nullptr;
    for (auto& ref : blanksSpawned)
        if (FTB_BlankPanelScript* blank = ref.get(); blank && !blank->done && IsOver(blank->gameObject(), screen))
            over = blank;
    FTB_BlankPanelScript* before = hoveredBlankPanel.get();
    // Colours change only when the hovered blank does. The one left behind returns to the selected
    // look if it is the active blank, otherwise to its default.
    if (before != over) {
        if (before) {
            if (before == actvBlankPanel.get()) before->toSelectedSprite();
            else before->toDefaultSprite();
        }
        if (over) over->toSelectedSprite();
        hoveredBlankPanel = over;
    }
    tile->isCollidingWithBlank = over != nullptr;
}

void FTB_GameManager::TileReleased(FTB_OptionScript* tile, sl::Vector2 screen) {
    if (!tile->selected) return;
    // Runs one last drag step, so the drop is judged at the release point and not at the last
    // reported move.
    TileDragged(tile, screen);
    FTB_BlankPanelScript* target = hoveredBlankPanel.get();
    hoveredBlankPanel.reset();
    tile->selected = false;
    tile->isCollidingWithBlank = false;
    tile->timeTemp = 0;
    isHolding = false;
    // Takes the hover look off before judging, so a wrong drop leaves the blank as it was; a right
    // one is recoloured by CorrectAns.
    if (target) {
        if (target == actvBlankPanel.get()) target->toSelectedSprite();
        else target->toDefaultSprite();
    }
    // A tile dropped on no blank, or when answers are no longer accepted, goes home without
    // counting as wrong.
    if (target && AcceptsAnswers()) {
        if (tile->letter == target->letterAnswer) {
            tile->SetDone();
            // False marks a drop, after which addCorrect doesn't select the next blank.
            target->CorrectAns(false);
        } else {
            tile->GoHome();
            PlayAnimation(tile->gameObject(), "LetterOptionWrong");
            wrongAnswer(tile->letter);
        }
    } else {
        tile->GoHome();
    }
    // While holderIsPlaying is set, the holder keeps its letter.
    if (!holderIsPlaying) resetLetterHolder();
}

void FTB_GameManager::addCorrect(char letter, bool isTapped) {
    ++correctCount;
    if (FTB_LetterHolderScript* holder = letterHolder.get()) holder->PlayCorrectAnimation(letter);
    PlaySound(kCorrectLetter);
    // Hints are already in the count: a name of 5 letters with 2 hints is complete after 3 right
    // answers.
    if (correctCount >= static_cast<int>(targetPlanetName.size())) {
        isRoundDone = true;
        PlayPlanetName(targetPlanet);
        // The 0.4 s reveal ends before CompleteRound runs at 0.7 s.
        if (difficulty == kHard) RevealPicture(0.4f);
        Invoke("CompleteRound", 0.7, [this] { CompleteRound(); });
        if (QuizUIManager* ui = uiManager.get()) ui->hideButtonObjects();
    } else if (isTapped) {
        Invoke("SelectNextBlank", 0.1, [this] { SelectNextBlank(); });
    }
}

// Searches forward from the last selected blank and wraps round: with 5 blanks and position 3 it
// tries 4, 0, 1, 2 and 3. From -1 it begins at 0. If every blank is filled, nothing is selected.
void FTB_GameManager::SelectNextBlank() {
    const int n = static_cast<int>(blanksSpawned.size());
    for (int i = 1; i <= n; ++i) {
        const int at = ((activeBlankOrder + i) % n + n) % n;
        FTB_BlankPanelScript* blank = blanksSpawned[static_cast<std::size_t>(at)].get();
        if (blank && !blank->done) {
            SelectBlank(blank);
            return;
        }
    }
}

void FTB_GameManager::wrongAnswer(char letter) {
    if (QuizScoreManager* score = scoreManager.get()) score->AddWrong();
    PlaySound(kWrongLetter);
    if (FTB_BlankPanelScript* blank = actvBlankPanel.get()) PlayAnimation(blank->gameObject(), "PanelBlankWrong");
    if (FTB_LetterHolderScript* holder = letterHolder.get()) holder->PlayWrongAnimation(letter);
    Vibrate();
}

void FTB_GameManager::showLetterHolder(char letter) {
    if (FTB_LetterHolderScript* holder = letterHolder.get()) holder->Show(letter);
}

void FTB_GameManager::resetLetterHolder() {
    if (FTB_LetterHolderScript* holder = letterHolder.get())
        if (holder->text) holder->text->text.clear();
}

void FTB_GameManager::RevealPicture(float seconds) {
    if (sl::Image* cover = planetCoverImg.get()) sl::tween::Fade(cover, 0.f, seconds);
    if (sl::Image* picture = planetImg.get()) sl::tween::Color(picture, sl::Color::White(), seconds);
}

void FTB_GameManager::CompleteRound() {
    for (auto& ref : blanksSpawned)
        if (FTB_BlankPanelScript* blank = ref.get()) {
            blank->toCompletteSprite();
            PlayAnimation(blank->gameObject(), "PanelBlankComplete");
        }
    sl::GameObject* ring = iris ? iris->gameObject() : nullptr;
    // currentRound counts from 0, so with 5 rounds the last is number 4.
    if (currentRound + 1 >= finalRoundCount) {
        PlayAnimation(ring, "IrisCorrect");
        PlaySound(kGameComplete);
        // Only the last round sets this wait; the others pass on the value already held.
        NextRoundTimer = 3;
    } else {
        PlayAnimation(ring, "IrisCorrect_short");
        PlaySound(kRoundComplete);
    }
    FinishRound(NextRoundTimer);
}

void FTB_GameManager::NextRound(bool is_Skipped) {
    // Only a skip acts here; a finished round moves on through CompleteRound and FinishRound.
    if (is_Skipped) SkipRound();
}

void FTB_GameManager::ClearRound() {
    // A delayed call left pending would act on the next round, completing it too early or
    // selecting one of its blanks.
    CancelInvoke("CompleteRound");
    CancelInvoke("SelectNextBlank");
    StopSounds();
    for (auto& ref : blanksSpawned)
        if (FTB_BlankPanelScript* blank = ref.get()) sl::Destroy(blank->gameObject());
    for (auto& ref : RoundedOptions)
        if (FTB_OptionScript* tile = ref.get()) sl::Destroy(tile->gameObject());
    // Blanks and tiles are found by index from 0, so old entries left in front would shift the
    // hints and the search for the next blank.
    blanksSpawned.clear();
    RoundedOptions.clear();
    correctCount = 0;
    // Makes a search for the next blank start at the first one.
    activeBlankOrder = -1;
    actvBlankPanel.reset();
    hoveredBlankPanel.reset();
    isHolding = false;
    resetLetterHolder();
    if (sl::Image* picture = planetImg.get()) picture->sprite.clear();
}

void FTB_GameManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, preIdentTargets, targetPlanet, targetPlanetName, planetNameLetters, blanksSpawned, RoundedOptions,
              letterTransPositions, extraOptions, finalOptionCount, alphabet, correctCount, actvBlankPanel,
              activeBlankOrder, hoveredBlankPanel, width, tobeAdd, planetImg, planetCoverImg, letterHolder,
              holderIsPlaying, isHolding, descriptionManager, blankRow, tileArea, staticSource);
}

} // namespace starlume::games
