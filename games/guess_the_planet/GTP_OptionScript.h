#pragma once
// One name label of Guess the Planet. Pressed, it is picked up (a ghost copy stays at home) and
// follows the pointer; dragged onto the planet, it is judged there; released, it goes home.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {
class Image;
class Text;
} // namespace sl

namespace starlume::games {

class GTP_GameManager;

class GTP_OptionScript : public sl::Behaviour,
                         public sl::IPointerDownHandler,
                         public sl::IDragHandler,
                         public sl::IPointerUpHandler {
    SL_COMPONENT(GTP_OptionScript, sl::Behaviour)
public:
    int answer = -1;
    sl::Ref<sl::Text> displayText;
    bool isSelected = false;
    sl::Vector2 startPos;
    sl::Ref<sl::GameObject> trail;
    sl::Ref<sl::Image> optionImage;
    sl::Color defaultSprite, disabledSprite{0.3f, 0.3f, 0.35f, 1};
    sl::Color defaultTextColor, disabledTextColor{0.6f, 0.6f, 0.65f, 1};
    sl::Ref<sl::Image> glowImage;
    sl::Color selectedGlow{1, 0.92f, 0.3f, 1}, wrongGlow{1, 0.25f, 0.2f, 1}, correctGlow{0.3f, 1, 0.45f, 1};
    sl::Ref<GTP_GameManager> gameManager;

    void Show(int planet, const std::string& name);
    void Release();
    void disableTexture();
    void enableTexture();
    void resetTexture();
    void GlowSelected();
    void GlowWrongAnswer();
    void GlowCorrectAnswer();
    void disableGlow();

    void Start() override;
    void OnPointerDown(const sl::PointerEventData& e) override;
    void OnDrag(const sl::PointerEventData& e) override;
    void OnPointerUp(const sl::PointerEventData& e) override;
    void Inspect(sl::Inspector& in) override;

private:
    void Glow(sl::Color colour);
    void MakeTrail();
};

} // namespace starlume::games
