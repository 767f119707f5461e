#pragma once
// The gaze and click of the VR and mixed scenes. Each physics step a ray from the centre camera
// finds what the user looks at and sets the reticle, its hint and what a click does
// (`clickStatus`): "Move" over the floor ("VR Plane"), "Inspect" over a planet (tagged "Planet",
// whose narration button a click plays or pauses), "Menu" otherwise, where a click presses the
// control of the VR menu under the reticle. A click comes from the magnet switch, Right Alt,
// Right Shift or the primary mouse button (the keys and the mouse at most once per
// `keypressCooldown`). The menu's speed and height sliders and their step buttons and read-outs
// are here too.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace sl {
class Canvas;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace sl

namespace starlume {

class VRManager : public sl::Behaviour {
    SL_COMPONENT(VRManager, sl::Behaviour)
public:
    static VRManager* instance();

    bool isSceneActive = true;
    std::string clickStatus = "Menu";
    bool isMovable = true;
    float keypressCooldown = 0.2f;
    float keypressTimer = 0;
    sl::Ref<sl::GameObject> centerCamera;
    sl::Ref<sl::Image> reticle;
    sl::Ref<sl::Text> reticleText;
    std::string reticleDefault, reticleTap, reticleAudio; // sprites
    sl::Ref<sl::GameObject> locationPointer;
    sl::Ref<sl::Canvas> VRReticleCanvas;
    sl::Ref<sl::GameObject> VRMenuUI;
    std::vector<sl::Ref<sl::Canvas>> m_Raycasters;
    sl::Ref<sl::Collider> currentCollider;
    sl::Ref<sl::Slider> speedSlider, heightSlider;
    sl::Ref<sl::Image> speedPlus, speedMinus, zoomPlus, zoomMinus;
    sl::Ref<sl::Text> speedPercentageText, zoomPercentageText;
    float targetHeight = 10;
    int clicks = 0; // clicks acted on, for scripts

    static constexpr float kReticleDistance = 300;

    void OnClick();
    void MoveCamera();
    void SetSliderValue(float nValue);
    void IncrementSliderValue(float nValue);
    void SetHeightSliderValue(float nValue);
    void SetHeight(float step);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IEMoveCamera();
    void Gaze();
    void GazeInVRScene(bool any, const sl::RaycastHit& hit);
    void Highlight(sl::GameObject* planet, bool on);
    void SetReticle(const std::string& sprite, std::string_view hint);
    void SetHint(std::string_view hint);
    void ShowPointer(bool shown);
    void MenuClick();
    void FitReticleCanvas();
    bool PointerOverScreenUi() const;
    void GazeEnterExit(sl::GameObject* seen);
    sl::Transform* Head() const;

    sl::RaycastHit hitTemp_;
    sl::Ref<sl::GameObject> gazed_; // what the gaze rests on, for the orbit view's enter and exit
    std::vector<sl::UiHit> hits_; // reused by every menu click
    sl::Connection magnet_, leaving_;
};

// "50%": a percentage in the shortest general form.
std::string PercentText(float value);

} // namespace starlume
