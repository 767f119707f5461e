#pragma once
// The moons explorer's planet picker: bands 2 to 7 of the quarter dial stand for six planets.
// While pressed the free head follows the pointer inside those bands, the snapped head sits in
// the band's middle and the planet's symbol lights up (onHover tells the scene's controller);
// when the drag ends the head snaps and onChoose names the planet.
#include <vector>

#include "explorer/navigators/BandPicker.h"

namespace starlume {

class Slider_Navigator_Moons : public BandPicker {
    SL_COMPONENT(Slider_Navigator_Moons, BandPicker)
public:
    static constexpr int kFirstBand = 2;
    static constexpr int kLastBand = 7;

    sl::Ref<sl::Image> img_curPlanetSymbol;
    std::vector<sl::Ref<sl::Image>> imgs_symbols; // six planets
    int symbolIndex = 0;
    sl::Color color_inactive{1, 1, 1, 0.3f};
    sl::Event<int> onHover;
    sl::Event<int> onChoose;

    void Set() override;
    void Set(float angle, int chosenSymbol);

    void OnEndDrag(const sl::PointerEventData&) override;
    void Start() override;
    void Inspect(sl::Inspector& in) override;

private:
    void ShowChosen(int chosenSymbol);
};

} // namespace starlume
