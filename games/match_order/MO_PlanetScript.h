#pragma once
// One planet slot of Match Order: the planet's picture under its cover, its name, and the number
// panel that shows the number placed on it. Its looks say whether it holds the right number, a
// wrong one or none, and whether it is selected; a tap selects it.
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
class MO_TextureManager;

class MO_PlanetScript : public sl::Behaviour, public sl::IPointerClickHandler {
    SL_COMPONENT(MO_PlanetScript, sl::Behaviour)
public:
    int order = 0;
    sl::Ref<sl::Text> answerText, planetNameText;
    sl::Ref<sl::Image> planetImage, planetCoverImage, numberPanelImage, nameBGImage, planetGlowImage;
    sl::Ref<sl::ParticleSystem> burstImpulse;
    bool done = false;
    bool hasAnswer = false;
    sl::Color defaultNameColor{1, 1, 1, 1};
    bool isManual = true;
    // The planet is hidden under an opaque cover (medium).
    bool planetHidden = false;
    // The planet's glows.
    std::string glowBlue, glowRed, glowGreen;
    sl::Ref<MO_GameManager> gameManager;
    sl::Ref<MO_TextureManager> looks;

    void Show(int planet, const std::string& name, const std::string& picture, const std::string& blue,
              const std::string& red, const std::string& green);
    void setAnswer(int answer, bool isTapped);
    void SetAsSelected();
    void Select(bool withAnswer);
    void Deselect(bool keepAnswerLooks);
    void correctAnswer();
    void wrongAnswerTexture(bool selected, bool hard);
    void playCorrectAnimation();
    void playWrongAnimation();
    void resetTexture(bool hard);
    void ClearAnswer(bool hard);
    void HidePlanet();
    void ShowPlanet(float seconds);
    void HideName();
    void ShowName(float seconds);
    void toDefaultNumSprite();
    void SetCover(sl::Color look);
    void PlayWrongParticle();

    void Start() override;
    void OnPointerClick(const sl::PointerEventData&) override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
