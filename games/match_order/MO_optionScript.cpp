/*
 * Forwards a number tile's pointer events to MO_GameManager and holds the looks and movements that
 * go with them. PickUp leaves a ghost at startPos, and resetPosition removes it and brings the
 * tile home. setDone and setDefault both go through resetPosition after setting done, which
 * decides whether the panel gets its default colour back.
 */
#include "games/match_order/MO_optionScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/hub/GameAnimations.h"
#include "games/match_order/MO_GameManager.h"
#include "games/match_order/MO_TextureManager.h"

namespace starlume::games {
namespace {
// Tiles have no looks of their own and borrow the manager's; without a manager this is null and
// the colouring is skipped.
const MO_TextureManager* LooksOf(const sl::Ref<MO_GameManager>& game) {
    return game ? game->textureManager.get() : nullptr;
}
} // namespace

// Home is read once here, so the tile has to be in its place by then; the ghost and resetPosition
// both use it.
void MO_optionScript::Start() { startPos = gameObject()->rectTransform()->anchoredPosition(); }

void MO_optionScript::setText() {
    if (sl::Text* t = numberText.get()) t->text = std::to_string(order + 1);
}

void MO_optionScript::OnPointerDown(const sl::PointerEventData&) {
    if (MO_GameManager* game = gameManager.get()) game->TilePressed(this);
}

void MO_optionScript::OnDrag(const sl::PointerEventData& e) {
    if (MO_GameManager* game = gameManager.get()) game->TileDragged(this, e.position);
}

void MO_optionScript::OnPointerUp(const sl::PointerEventData& e) {
    if (MO_GameManager* game = gameManager.get()) game->TileReleased(this, e.position);
}

void MO_optionScript::PickUp() {
    selected = true;
    if (sl::ParticleSystem* p = impulse.get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    // A second PickUp before the trail is removed keeps the existing ghost instead of stacking
    // another.
    if (!trail) {
        sl::RectTransform* rect = gameObject()->rectTransform();
        sl::GameObject* ghost = sl::GameObject::CreateUI("Trail", transform()->parent());
        ghost->rectTransform()->SetAnchoredPosition(startPos);
        ghost->rectTransform()->SetSizeDelta(rect->sizeDelta());
        auto* image = ghost->AddComponent<sl::Image>();
        image->color = panelImage ? panelImage->color.WithAlpha(0.3f) : sl::Color(1, 1, 1, 0.3f);
        // The ghost must not catch pointer events meant for what lies under it.
        image->raycastTarget = false;
        sl::GameObject* label = sl::GameObject::CreateUI("Text", ghost->transform());
        label->rectTransform()->SetSizeDelta(rect->sizeDelta());
        auto* text = label->AddComponent<sl::Text>();
        text->text = std::to_string(order + 1);
        text->alignment = sl::TextAnchor::MiddleCenter;
        if (sl::Text* own = numberText.get()) {
            text->fontSize = own->fontSize;
            text->bold = own->bold;
            text->color = own->color.WithAlpha(0.4f);
        }
        trail = ghost;
    }
    // Comes after the ghost is created under the same parent, so that the tile is drawn above it.
    transform()->SetAsLastSibling();
    if (MO_GameManager* game = gameManager.get())
        if (sl::AudioSource* source = game->staticSource.get()) source->Play();
}

void MO_optionScript::RemoveTrail() {
    if (sl::GameObject* ghost = trail.get()) sl::Destroy(ghost);
    // Emptied so that the next PickUp builds a new ghost.
    trail.reset();
}

void MO_optionScript::resetPosition() {
    selected = false;
    isPlaying = false;
    isHolding = false;
    RemoveTrail();
    gameObject()->rectTransform()->SetAnchoredPosition(startPos);
    // A finished tile keeps its done colour when it is sent home.
    if (!done)
        if (const MO_TextureManager* l = LooksOf(gameManager); l && panelImage)
            panelImage->color = l->panelDefaultSprite;
    if (sl::ParticleSystem* p = impulse.get()) p->Stop();
}

void MO_optionScript::setDone() {
    // Set first, so that resetPosition skips the default colour.
    done = true;
    resetPosition();
    if (const MO_TextureManager* l = LooksOf(gameManager); l && panelImage) panelImage->color = l->panelDoneSprite;
    PlayAnimation(gameObject(), "OptionCorrect");
}

void MO_optionScript::setDefault() {
    // Cleared first, or resetPosition would leave the panel in its done colour.
    done = false;
    isTapped = false;
    resetPosition();
    if (sl::ParticleSystem* p = impulse.get()) p->gameObject()->SetActive(false);
}

void MO_optionScript::playWrongAnimation(bool stayHome) {
    const MO_TextureManager* l = LooksOf(gameManager);
    if (l && panelImage) panelImage->color = l->panelWrongSprite;
    if (sl::ParticleSystem* p = impulse.get(); p && l) p->startColor = l->hexagonWrong;
    sl::TweenPtr played = PlayAnimation(gameObject(), "OptionWrong");
    if (stayHome || !played) return;
    // Home once the animation has played, so a wrongly dropped tile never stays on the slot.
    sl::Ref<MO_optionScript> self = this;
    played->OnComplete([self] {
        // The tile may be gone or have become done while the animation played; then it is left
        // alone.
        if (MO_optionScript* tile = self.get(); tile && !tile->done) tile->resetPosition();
    });
}

void MO_optionScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, order, selected, done, colliding, isPlaying, isHolding, isTapped, startPos, panelImage, numberText,
              impulse, trail, gameManager);
}

} // namespace starlume::games
