#pragma once
// One letter tile of a Fill in the Blanks round. A press on it answers the selected blank (when
// one is selected) and picks the tile up; dragged, it follows the pointer and grows over a free
// blank; released over one, its letter is judged there, anywhere else it goes home.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {
class Image;
class Text;
} // namespace sl

namespace starlume::games {

class FTB_GameManager;

class FTB_OptionScript : public sl::Behaviour,
                         public sl::IPointerDownHandler,
                         public sl::IDragHandler,
                         public sl::IPointerUpHandler {
    SL_COMPONENT(FTB_OptionScript, sl::Behaviour)
public:
    char letter = ' ';
    bool answered = false;
    bool selected = false;
    bool isCollidingWithBlank = false;
    sl::Vector2 startPos;
    int startFontSize = 40;
    int finalFontSize = 56;
    float timeTemp = 0;
    sl::Color outlineFont{1, 1, 1, 0.35f};
    sl::Ref<sl::Text> letterText;
    sl::Ref<sl::Image> tileImage;
    sl::Ref<FTB_GameManager> gameManager;

    // Used up: home, with the outline look.
    void SetDone();
    void CorrectTap();
    void GoHome();

    void OnPointerDown(const sl::PointerEventData& e) override;
    void OnDrag(const sl::PointerEventData& e) override;
    void OnPointerUp(const sl::PointerEventData& e) override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
