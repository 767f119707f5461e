#pragma once
// The moons explorer's controller. The user picks a planet (its toggle, the planet picker or the
// previous / next buttons, which switch the planet one second after the last press), then one of
// its moons (the moon toggles); the camera swings onto the moon in one second, the info panel
// shows the moon's name, planet, type and description, and its narration starts on arrival.
//
// Moon toggles are named "<a>_<b>_<planet group>"; those of the chosen planet are shown, in the
// order of the moon models under its group. Every group has a planet toggle; the picker has six
// bands, so groups past them are reached with the toggles and the buttons only.
#include <vector>

#include "explorer/bodies/BodyViewer.h"
#include "explorer/moons/Moon.h"

namespace starlume {

struct Data_Moons;
class Slider_Navigator_Moons;

class Controller_Moons : public BodyViewer {
    SL_COMPONENT(Controller_Moons, BodyViewer)
public:
    static constexpr float kNavigationDelay = 1;

    std::vector<sl::Ref<sl::Transform>> planets; // one group per planet; its children are its moons
    sl::Ref<Moon> curMoon;
    std::vector<sl::Ref<Moon>> moonGroup;
    std::vector<sl::Ref<sl::Toggle>> toggles_planet, toggles_moons, toggles_curMoons;
    sl::Ref<Slider_Navigator_Moons> slider_navigator;
    sl::Ref<sl::Text> text_moonName, text_moonType, text_planet;
    std::shared_ptr<const Data_Moons> data_moons;
    int curNavIndex = 1;
    int curMoonIndex = 1;
    float navTimer = 0;
    sl::Vector3 curMoonCenter;

    void Focus(Moon* m);
    void CheckPlanetToggle(int index);
    void HandleToggleGroup_Planets(bool check);
    void HangleToggleGroup_Moons(bool check);
    void HandleButton_Navigation(int direction);
    void SetPlanetsVisbility(bool check);
    void SetDescription();
    // "Irregular" for the captured moons Triton and Phoebe, "Regular" for all others.
    static const char* MoonType(std::string_view moonName);

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Vector3 OrbitCentre() const override { return curMoonCenter; }
    sl::AudioClipPtr CurrentClip() const override { return curMoon ? curMoon->m_audioClip : nullptr; }

private:
    sl::Routine CameraFocus(sl::Vector3 targetPos);
    sl::Routine IESetToggles();
    sl::Routine FadeOutAudio();
    void RefreshNumbering();
    void ActiveMoonToggles();
    static int PlanetOfToggle(const sl::Toggle& toggle);
};

} // namespace starlume
