#pragma once
// One number tile of Match Order: it stands for a planet and shows its order from the Sun.
// Tapped while a slot is selected, it answers that slot; otherwise it is picked up (a ghost stays
// at home) and follows the pointer, and dropped on a slot it answers that slot.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {
class Image;
class ParticleSystem;
class Text;
} // namespace sl

namespace starlume::games {

class MO_GameManager;

class MO_optionScript : public sl::Behaviour,
                        public sl::IPointerDownHandler,
                        public sl::IDragHandler,
                        public sl::IPointerUpHandler {
    SL_COMPONENT(MO_optionScript, sl::Behaviour)
public:
    int order = -1; // the planet number; the tile shows order + 1
    bool selected = false;
    bool done = false;
    bool colliding = false;
    bool isPlaying = false;
    bool isHolding = false;
    bool isTapped = false;
    sl::Vector2 startPos;
    sl::Ref<sl::Image> panelImage;
    sl::Ref<sl::Text> numberText;
    sl::Ref<sl::ParticleSystem> impulse;
    sl::Ref<sl::GameObject> trail;
    sl::Ref<MO_GameManager> gameManager;

    void setText();
    void setDone();
    void setDefault();
    // Plays "OptionWrong"; a tile left on a slot goes home once it has played.
    void playWrongAnimation(bool stayHome);
    void resetPosition();
    void PickUp();
    void RemoveTrail();

    void Start() override;
    void OnPointerDown(const sl::PointerEventData& e) override;
    void OnDrag(const sl::PointerEventData& e) override;
    void OnPointerUp(const sl::PointerEventData& e) override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
