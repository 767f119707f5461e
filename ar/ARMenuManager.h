#pragma once
// The card scene's space backgrounds: the card monitor fades them in while cards are in view and
// out when none are; in orbit mode with the info layer off the space sphere sits on the Sun card.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sl {
class GameObject;
}

namespace starlume {

class ARMenuManager : public sl::Behaviour {
    SL_COMPONENT(ARMenuManager, sl::Behaviour)
public:
    enum class SceneState : std::int32_t { Planets = 0, Moons = 1, Menu = 2 };

    static ARMenuManager* Instance();

    sl::Ref<sl::GameObject> ArBlocker, rightMenuParent, spaceBG, spaceBG2, spaceSphere;
    SceneState sceneState = SceneState::Planets;
    sl::Ref<sl::GameObject> planetParent, generalARParent;
    sl::Event<> OnRefreshPlanetTrackers;
    std::vector<sl::Ref<sl::GameObject>> moonButtons, planetButtons;

    // Fade the backgrounds' "_Color" alpha to 1 (or 0) over 1 s.
    void FadeInSpaceBG();
    void FadeOutSpaceBG();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void FadeTo(float alpha);
};

} // namespace starlume
