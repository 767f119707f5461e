/*
 * Turns pointer events on a label into a pick-up, a drag and a return home. A press counts only
 * while the game accepts answers; it sets isSelected, and the drag and release handlers send
 * nothing to the game without that flag. Both pass the pointer position to the game's
 * LabelDragged, as this class itself only ever puts the label back at startPos. Start records the
 * home position and the normal colours that Release, MakeTrail and resetTexture read, so it has to
 * run before them.
 */
#include "games/guess_the_planet/GTP_OptionScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/guess_the_planet/GTP_GameManager.h"

namespace starlume::games {

void GTP_OptionScript::Start() {
    startPos = gameObject()->rectTransform()->anchoredPosition();
    if (sl::Image* image = optionImage.get()) defaultSprite = image->color;
    if (sl::Text* t = displayText.get()) defaultTextColor = t->color;
}

void GTP_OptionScript::Show(int planet, const std::string& name) {
    answer = planet;
    if (sl::Text* t = displayText.get()) t->text = name;
}

void GTP_OptionScript::OnPointerDown(const sl::PointerEventData&) {
    GTP_GameManager* game = gameManager.get();
    // A press on a label already held is ignored too; otherwise MakeTrail would overwrite the
    // trail reference and leave the earlier ghost on screen.
    if (!game || !game->AcceptsAnswers() || isSelected) return;
    isSelected = true;
    MakeTrail();
    // The ghost has the same parent, so the label is raised after the ghost is made; in the other
    // order the ghost could end up in front of it.
    transform()->SetAsLastSibling();
    GlowSelected();
    game->PlayStatic();
}

void GTP_OptionScript::OnDrag(const sl::PointerEventData& e) {
    if (GTP_GameManager* game = gameManager.get(); game && isSelected) game->LabelDragged(this, e.position);
}

void GTP_OptionScript::OnPointerUp(const sl::PointerEventData& e) {
    if (GTP_GameManager* game = gameManager.get(); game && isSelected) game->LabelDragged(this, e.position);
    // The flag is tested again because LabelDragged receives this label and may call Release on
    // it, which clears the flag; the glow is then left as it is.
    if (isSelected) {
        disableGlow();
        Release();
    }
}

// Also works when nothing is held: a missing trail is skipped and the label is set to startPos
// again.
void GTP_OptionScript::Release() {
    isSelected = false;
    if (sl::GameObject* ghost = trail.get()) sl::Destroy(ghost);
    trail.reset();
    gameObject()->rectTransform()->SetAnchoredPosition(startPos);
}

void GTP_OptionScript::MakeTrail() {
    sl::RectTransform* rect = gameObject()->rectTransform();
    sl::GameObject* ghost = sl::GameObject::CreateUI("Trail", transform()->parent());
    ghost->rectTransform()->SetAnchoredPosition(startPos);
    ghost->rectTransform()->SetSizeDelta(rect->sizeDelta());
    auto* image = ghost->AddComponent<sl::Image>();
    image->color = defaultSprite.WithAlpha(0.35f);
    image->raycastTarget = false;
    sl::GameObject* label = sl::GameObject::CreateUI("Text", ghost->transform());
    label->rectTransform()->SetSizeDelta(rect->sizeDelta());
    auto* text = label->AddComponent<sl::Text>();
    if (sl::Text* own = displayText.get()) {
        text->text = own->text;
        text->fontSize = own->fontSize;
        text->bold = own->bold;
        text->color = own->color.WithAlpha(0.45f);
    }
    text->alignment = sl::TextAnchor::MiddleCenter;
    trail = ghost;
}

void GTP_OptionScript::disableTexture() {
    if (sl::Image* image = optionImage.get()) image->color = disabledSprite;
    if (sl::Text* t = displayText.get()) t->color = disabledTextColor;
}

void GTP_OptionScript::enableTexture() { resetTexture(); }

void GTP_OptionScript::resetTexture() {
    if (sl::Image* image = optionImage.get()) image->color = defaultSprite;
    if (sl::Text* t = displayText.get()) t->color = defaultTextColor;
}

// The three glows share one image, so a later glow recolours the earlier one, and a single
// disableGlow ends whichever is showing.
void GTP_OptionScript::Glow(sl::Color colour) {
    if (sl::Image* glow = glowImage.get()) {
        glow->gameObject()->SetActive(true);
        glow->color = colour;
    }
}

void GTP_OptionScript::GlowSelected() { Glow(selectedGlow); }
void GTP_OptionScript::GlowWrongAnswer() { Glow(wrongGlow); }
void GTP_OptionScript::GlowCorrectAnswer() { Glow(correctGlow); }

void GTP_OptionScript::disableGlow() {
    if (sl::Image* glow = glowImage.get()) glow->gameObject()->SetActive(false);
}

void GTP_OptionScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, answer, displayText, isSelected, startPos, trail, optionImage, glowImage, gameManager);
}

} // namespace starlume::games
