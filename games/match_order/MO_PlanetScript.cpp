/*
 * Paints one planet slot and passes its taps and placed numbers to MO_GameManager; nothing here
 * compares an answer with order. Show fills the slot, setAnswer records a number, correctAnswer or
 * wrongAnswerTexture paints the verdict, and ClearAnswer or resetTexture takes the slot back to
 * its empty look. hasAnswer, done and planetHidden carry the state between these calls. Colours
 * come from the MO_TextureManager in looks, and steps that need one of them are skipped when it is
 * not set.
 */
#include "games/match_order/MO_PlanetScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "games/hub/GameAnimations.h"
#include "games/hub/GameTexts.h"
#include "games/match_order/MO_GameManager.h"
#include "games/match_order/MO_TextureManager.h"

namespace starlume::games {
namespace {

void SetColour(const sl::Ref<sl::Image>& image, sl::Color c) {
    if (sl::Image* i = image.get()) i->color = c;
}

void SetShown(const sl::Ref<sl::Image>& image, bool shown) {
    if (sl::Image* i = image.get()) i->gameObject()->SetActive(shown);
}

} // namespace

void MO_PlanetScript::Start() {
    // Keeps the name's starting colour for Show and ShowName to return to, so it has to be read
    // before anything recolours or hides the name.
    if (sl::Text* t = planetNameText.get()) defaultNameColor = t->color;
}

void MO_PlanetScript::OnPointerClick(const sl::PointerEventData&) { SetAsSelected(); }

void MO_PlanetScript::SetAsSelected() {
    if (MO_GameManager* game = gameManager.get()) game->SlotTapped(this);
}

void MO_PlanetScript::Show(int, const std::string& name, const std::string& picture, const std::string& blue,
                           const std::string& red, const std::string& green) {
    glowBlue = blue;
    glowRed = red;
    glowGreen = green;
    if (sl::Image* image = planetImage.get()) {
        image->sprite = picture;
        image->color = sl::Color::White();
    }
    if (sl::Image* glow = planetGlowImage.get()) glow->color = sl::Color::White();
    if (sl::Text* t = planetNameText.get()) {
        t->text = name;
        t->color = defaultNameColor;
    }
    // Cleared before SetCover, which would otherwise paint the cover opaque white instead of
    // coverDefault.
    planetHidden = false;
    if (const MO_TextureManager* l = looks.get()) SetCover(l->coverDefault);
}

void MO_PlanetScript::setAnswer(int answer, bool isTapped) {
    // Answers count from 0 but the panel counts from 1, so answer 2 shows as 3.
    if (sl::Text* t = answerText.get()) t->text = std::to_string(answer + 1);
    hasAnswer = true;
    if (MO_GameManager* game = gameManager.get()) game->Check_Answer(order, answer, isTapped);
}

void MO_PlanetScript::SetCover(sl::Color look) {
    if (sl::Image* cover = planetCoverImage.get()) {
        // A fade started by ShowPlanet may still be running and would overwrite the colour set
        // next.
        sl::tween::Kill(cover);
        cover->color = planetHidden ? sl::Color(1, 1, 1, 1) : look;
    }
}

// With withAnswer the number panel and name background stay as they are, and the slot is marked by
// coverWrong and a pulse; without it the slot takes the plain selected colours.
void MO_PlanetScript::Select(bool withAnswer) {
    const MO_TextureManager* l = looks.get();
    SetShown(planetGlowImage, true);
    if (!l) return;
    if (!withAnswer) {
        SetColour(nameBGImage, l->nameBGDefault);
        SetColour(numberPanelImage, l->numberSelectedSprite);
        SetCover(l->coverGlow);
    } else {
        SetCover(l->coverWrong);
        PulseTwice(transform());
    }
}

void MO_PlanetScript::Deselect(bool keepAnswerLooks) {
    if (sl::ParticleSystem* burst = burstImpulse.get()) burst->Stop();
    // The panel goes back to default first; the last step paints it wrong again if the answer
    // looks are kept and there is an answer, so an empty slot ends up default either way.
    toDefaultNumSprite();
    SetShown(planetGlowImage, false);
    if (const MO_TextureManager* l = looks.get())
        SetCover(keepAnswerLooks && hasAnswer ? l->coverWrong : l->coverDefault);
    if (keepAnswerLooks && hasAnswer)
        if (const MO_TextureManager* l = looks.get()) SetColour(numberPanelImage, l->numberWrongSprite);
}

void MO_PlanetScript::correctAnswer() {
    const MO_TextureManager* l = looks.get();
    // The burst plays once: done blocks repeats until it is cleared, as resetTexture does, while
    // the repainting below happens again on a repeated call.
    if (!done) {
        done = true;
        if (sl::ParticleSystem* burst = burstImpulse.get()) {
            if (l) burst->startColor = l->blueImpulse;
            burst->loop = false;
            burst->Play();
        }
    }
    hasAnswer = true;
    if (!l) return;
    SetColour(numberPanelImage, l->numberCorrectSprite);
    SetColour(nameBGImage, l->nameBGDefault);
    // Alpha 0 is how HideName and a hard ClearAnswer hide the name; such a name is left alone,
    // because a full colour would reveal it.
    if (sl::Text* t = planetNameText.get(); t && t->color.a > 0) t->color = l->nameTextColorDefault;
    if (sl::Text* t = answerText.get()) t->color = sl::Color::White();
    SetShown(planetGlowImage, true);
    if (sl::Image* glow = planetGlowImage.get()) glow->sprite = glowGreen;
    SetCover(l->coverDefault);
}

void MO_PlanetScript::wrongAnswerTexture(bool selected, bool hard) {
    const MO_TextureManager* l = looks.get();
    hasAnswer = true;
    if (sl::ParticleSystem* burst = burstImpulse.get(); burst && selected) {
        if (l) burst->startColor = l->redImpulse;
        burst->loop = true;
        burst->Play();
    }
    if (!l) return;
    SetColour(numberPanelImage, l->numberWrongSprite);
    SetColour(nameBGImage, l->nameBGWrong);
    // With hard set the name keeps its colour, because red would also bring back a name hidden
    // with alpha 0.
    if (sl::Text* t = planetNameText.get(); t && !hard) t->color = sl::Color::Red();
    if (sl::Text* t = answerText.get()) t->color = sl::Color::Red();
    SetShown(planetGlowImage, true);
    if (sl::Image* glow = planetGlowImage.get()) glow->sprite = glowRed;
    SetCover(l->coverWrong);
}

void MO_PlanetScript::playCorrectAnimation() {
    if (sl::Image* panel = numberPanelImage.get()) PlayAnimation(panel->gameObject(), "correctAnswer");
    Pop(transform(), 1.2f, 0.1f, 0.25f);
}

void MO_PlanetScript::playWrongAnimation() {
    if (sl::Image* panel = numberPanelImage.get()) PlayAnimation(panel->gameObject(), "wrongAnswer");
    PulseTwice(transform());
}

// Empties the slot but leaves done and the colour of the answer text alone; resetTexture adds
// those for a full restart.
void MO_PlanetScript::ClearAnswer(bool hard) {
    const MO_TextureManager* l = looks.get();
    if (sl::Text* t = answerText.get()) t->text.clear();
    hasAnswer = false;
    toDefaultNumSprite();
    if (l) SetColour(nameBGImage, l->nameBGDefault);
    if (sl::Text* t = planetNameText.get()) {
        t->color = l ? l->nameTextColorDefault : defaultNameColor;
        if (hard) t->color.a = 0;
    }
    if (l) SetCover(l->coverDefault);
    SetShown(planetGlowImage, false);
    if (sl::Image* glow = planetGlowImage.get()) glow->sprite = glowBlue;
    if (sl::ParticleSystem* burst = burstImpulse.get()) burst->Stop();
}

void MO_PlanetScript::resetTexture(bool hard) {
    ClearAnswer(hard);
    done = false;
    isManual = true;
    // A pulse or pop cut short would leave the slot at an in-between scale, so the tween is killed
    // first and the scale then set back to 1.
    sl::tween::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    if (sl::Text* t = answerText.get()) t->color = sl::Color::White();
    if (sl::Image* image = planetImage.get()) image->sprite.clear();
}

void MO_PlanetScript::HidePlanet() {
    // While this is set, SetCover turns any look into opaque white, so selecting or judging the
    // slot does not uncover the planet.
    planetHidden = true;
    if (sl::Image* cover = planetCoverImage.get()) cover->color = sl::Color::White();
    if (sl::Image* image = planetImage.get()) image->color.a = 0;
    if (sl::Image* glow = planetGlowImage.get()) glow->color.a = 0;
}

void MO_PlanetScript::ShowPlanet(float seconds) {
    // The flag is cleared at once while the fade still runs, so a SetCover call in that time stops
    // the fade and shows its look straight away.
    planetHidden = false;
    if (sl::Image* cover = planetCoverImage.get()) {
        sl::tween::Kill(cover);
        sl::tween::Fade(cover, 0.f, seconds);
    }
    if (sl::Image* image = planetImage.get()) sl::tween::Color(image, sl::Color::White(), seconds);
    if (sl::Image* glow = planetGlowImage.get()) sl::tween::Color(glow, sl::Color::White(), seconds);
}

void MO_PlanetScript::HideName() {
    if (sl::Text* t = planetNameText.get()) t->color.a = 0;
}

void MO_PlanetScript::ShowName(float seconds) {
    if (sl::Text* t = planetNameText.get()) sl::tween::Color(t, defaultNameColor, seconds);
}

void MO_PlanetScript::toDefaultNumSprite() {
    if (const MO_TextureManager* l = looks.get()) SetColour(numberPanelImage, l->numberDefaultSprite);
}

void MO_PlanetScript::PlayWrongParticle() {
    if (sl::ParticleSystem* burst = burstImpulse.get()) {
        // loop is not touched, so the burst repeats or not as correctAnswer or wrongAnswerTexture
        // last left it.
        if (const MO_TextureManager* l = looks.get()) burst->startColor = l->redImpulse;
        burst->Play();
    }
}

void MO_PlanetScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, order, answerText, planetNameText, planetImage, planetCoverImage, numberPanelImage, nameBGImage,
              planetGlowImage, burstImpulse, done, hasAnswer, defaultNameColor, isManual, planetHidden, gameManager,
              looks);
}

} // namespace starlume::games
