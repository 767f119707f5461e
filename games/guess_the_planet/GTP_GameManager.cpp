#include "games/guess_the_planet/GTP_GameManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/guess_the_planet/GTP_DescriptionManager.h"
#include "games/guess_the_planet/GTP_OptionScript.h"
#include "games/hub/GameAnimations.h"
#include "games/hub/GameRandom.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "games/hub/ScreenPlaces.h"

namespace starlume::games {
namespace {

float PictureScale(int planet) {
    if (planet == 5) return 1.52f;
    if (planet == 4) return 1.18f;
    return 1.1f;
}

void SetAlpha(sl::Image* image, float alpha) {
    if (!image) return;
    sl::tween::Kill(image);
    image->color.a = alpha;
}

} // namespace

bool GTP_GameManager::PrepareRounds() {
    GTP_DescriptionManager* clues = descriptionManager.get();
    if (clues) clues->planetCount = PlanetCount();
    if (!clues || !clues->EnsureContent()) {
        GiveUp("The clues of Guess the Planet cannot be used: " + (clues ? clues->problem : "they are missing") + ".");
        return false;
    }
    preIdentTargets = DrawDistinct(finalRoundCount, PlanetCount(), {}, "the rounds of Guess the Planet");
    finalRoundCount = static_cast<int>(preIdentTargets.size());
    const int most = std::min(PlanetCount() - 1, static_cast<int>(options.size()) - 1);
    if (extraOptionsCount > most) {
        sl::log::Warn("games: {} wrong names asked for but {} can be offered; offering {}", extraOptionsCount, most,
                      most);
        extraOptionsCount = std::max(most, 0);
    }
    for (std::size_t i = 0; i < options.size(); ++i)
        if (GTP_OptionScript* label = options[i].get()) {
            label->gameManager = this;
            label->gameObject()->SetActive(static_cast<int>(i) <= extraOptionsCount);
        }
    return true;
}

void GTP_GameManager::ApplyHiddenPicture() {
    const bool hidden = difficulty == kHard;
    SetAlpha(planetImage.get(), hidden ? 0.f : 1.f);
    if (sl::Image* cover = unknownPlanetImage.get()) {
        SetAlpha(cover, hidden ? 1.f : 0.f);
        cover->color = coverDefault.WithAlpha(cover->color.a);
    }
}

void GTP_GameManager::BeginRound() {
    targetPlanet = preIdentTargets[static_cast<std::size_t>(currentRound)];
    ApplyHiddenPicture();
    if (sl::Image* picture = planetImage.get()) {
        picture->sprite = planets->planetImagesMiddle[static_cast<std::size_t>(targetPlanet)];
        const float scale = PictureScale(targetPlanet);
        picture->transform()->SetLocalScale({scale, scale, scale});
    }
    if (GTP_DescriptionManager* clues = descriptionManager.get()) clues->setDescription(difficulty, targetPlanet);
    answers.assign(1, targetPlanet);
    const int excluded[] = {targetPlanet};
    for (int other : DrawDistinct(extraOptionsCount, PlanetCount(), excluded, "the wrong names of a round"))
        answers.push_back(other);
    Shuffle(answers);
    for (std::size_t i = 0; i < answers.size() && i < options.size(); ++i)
        if (GTP_OptionScript* label = options[i].get()) label->Show(answers[i], PlanetName(answers[i]));
}

void GTP_GameManager::LabelDragged(GTP_OptionScript* label, sl::Vector2 screen) {
    if (!label->isSelected) return;
    if (sl::Transform* parent = label->transform()->parent())
        if (sl::RectTransform* area = parent->gameObject()->rectTransform())
            label->gameObject()->rectTransform()->SetAnchoredPosition(ScreenToAnchored(*area, screen));
    if (!AcceptsAnswers() || !IsOver(dropTarget.get(), screen)) return;
    if (label->answer == targetPlanet) {
        PlayAnimation(label->gameObject(), "CorrectAnswer");
        label->GlowCorrectAnswer();
        label->Release();
        CorrectAnswer();
    } else {
        PlayAnimation(label->gameObject(), "WrongAnswer");
        label->GlowWrongAnswer();
        label->Release();
        wrongAnswer();
    }
}

void GTP_GameManager::PlayStatic() {
    if (sl::AudioSource* source = staticSource.get()) source->Play();
}

void GTP_GameManager::CorrectAnswer() {
    isRoundDone = true;
    PlayPlanetName(targetPlanet);
    Invoke("RoundDone", 0.1, [this] { RoundDone(); });
    if (QuizUIManager* ui = uiManager.get()) ui->hideButtonObjects();
}

void GTP_GameManager::wrongAnswer() {
    if (QuizScoreManager* score = scoreManager.get()) score->AddWrong();
    PlayAnimation(irisHud.get(), "IrisWrong");
    StopRoutine("IECoverFlash");
    StartRoutine("IECoverFlash", IECoverFlash());
    PlaySound(kWrong);
    Vibrate();
}

sl::Routine GTP_GameManager::IECoverFlash() {
    if (sl::Image* cover = unknownPlanetImage.get()) cover->color = coverWrong.WithAlpha(cover->color.a);
    co_await sl::WaitSeconds(0.3);
    if (sl::Image* cover = unknownPlanetImage.get()) cover->color = coverDefault.WithAlpha(cover->color.a);
}

void GTP_GameManager::RoundDone() {
    if (currentRound + 1 >= finalRoundCount) {
        PlayAnimation(irisHud.get(), "IrisCorrect");
        PlaySound(kGameComplete);
        NextRoundTimer = 3;
    } else {
        PlayAnimation(irisHud.get(), "IrisCorrect_short");
        PlaySound(kRoundComplete);
    }
    if (difficulty == kHard) {
        StopRoutine("IECoverFlash");
        if (sl::Image* picture = planetImage.get()) sl::tween::Color(picture, sl::Color::White(), 0.5f);
        if (sl::Image* cover = unknownPlanetImage.get()) {
            cover->color = coverDefault.WithAlpha(cover->color.a);
            sl::tween::Fade(cover, 0.f, 0.5f);
        }
    }
    for (auto& ref : options)
        if (GTP_OptionScript* label = ref.get()) {
            if (label->answer == targetPlanet) label->resetTexture();
            else label->disableTexture();
        }
    FinishRound(NextRoundTimer);
}

void GTP_GameManager::NextTemplate() {
    if (isPlaying && !isGameOver) NextRoundOrEnd();
}

void GTP_GameManager::ClearRound() {
    CancelInvoke("RoundDone");
    StopRoutine("IECoverFlash");
    answers.clear();
    for (auto& ref : options)
        if (GTP_OptionScript* label = ref.get()) {
            label->Release();
            label->resetTexture();
            label->disableGlow();
        }
}

void GTP_GameManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, preIdentTargets, targetPlanet, options, extraOptionsCount, answers, planetImage, unknownPlanetImage,
              coverDefault, coverWrong, irisHud, dropTarget, descriptionManager, staticSource);
}

} // namespace starlume::games
