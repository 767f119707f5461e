#pragma once
// The stereo viewer's camera rig, part of the menu scene. `vrPivot` is the rig's root, moved when
// the user moves; `vrCamera` is the head with the centre (gaze) camera, turned by the device's
// attitude (the window's right-button drag, the arrow keys, a script's attitude step); the menu
// hangs from `vrCanvasPivot`, which follows the head's yaw only once the user looks more than 30
// degrees away from it. In the viewer states (VR, Mixed) the centre camera draws as a pair of eyes
// `eyeSeparation` apart (unless `stereo` is off); in the other states it draws nothing, so that
// the card scene's AR camera shows the cards. In the mixed state the rig stands where the AR
// camera is, so that the cards on the camera picture are seen from the phone's place.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class Camera;
class GameObject;
} // namespace sl

namespace starlume {

class VRCamera : public sl::Behaviour {
    SL_COMPONENT(VRCamera, sl::Behaviour)
public:
    static VRCamera* instance();

    float cameraHeight = 10;
    sl::Ref<sl::GameObject> vrPivot;
    sl::Ref<sl::GameObject> vrCamera;
    sl::Ref<sl::GameObject> vrCanvasPivot;
    sl::Ref<sl::GameObject> vrCanvasContainer;
    sl::Ref<sl::GameObject> backgroundPlane;
    std::vector<sl::Ref<sl::GameObject>> directionalLights;
    // Between the eyes, in scene units; the pair is drawn only with `stereo`.
    float eyeSeparation = 0.6f;
    bool stereo = true;
    // Degrees per second an arrow key turns the head.
    float keyTurnSpeed = 60;
    // How far in front of the gaze OnClickMenu opens the menu.
    float menuDistance = 20;

    void DisableBackGroundPlane();
    void EnableBackGroundPlane();
    // Opens the VR menu in front of the user.
    void OnClickMenu();

    // Degrees the menu may stay behind the gaze before it drifts after it, and the share of the
    // way it drifts each frame.
    static constexpr float kMenuSlack = 30;
    static constexpr float kMenuDrift = 0.05f;
    // The menu pivot's next yaw for a head at `headYaw` (both local, degrees).
    static float DriftedMenuYaw(float menuYaw, float headYaw);

    sl::Camera* centreCamera() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IESetBackgroundPlane(bool shown);
    bool InViewerState() const;
};

} // namespace starlume
