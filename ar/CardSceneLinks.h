#pragma once
// The objects of other subsystems that card mode uses: the stereo viewer's camera rig and its
// lights, the shell's lists of orbit-mode objects and whether the main menu's side panel is open.
// The subsystems that own them fill these in when they wake; card mode works without them (the
// card scene's own light and the tracking kit's AR camera stand in).
#include <vector>

#include "engine/core/GameObject.h"

namespace starlume {

struct CardSceneLinks {
    // The viewer rig's general lights, its camera object (the parent of the AR camera's child in
    // hand-held AR), the eyewear's primary camera (its parent in the viewer states).
    sl::Ref<sl::GameObject> directionalLights;
    sl::Ref<sl::GameObject> vrCameraObject;
    sl::Ref<sl::GameObject> eyewearPrimaryCamera;
    // The shell's objects shown only in orbit mode / only in single mode.
    std::vector<sl::Ref<sl::GameObject>> shellOrbitOnObjects;
    std::vector<sl::Ref<sl::GameObject>> shellOrbitOffObjects;
    // True while the main menu's side panel is open (the camera is then left stopped).
    bool isSidePanelOpen = false;

    // The current world's links.
    static CardSceneLinks& Shared();
};

} // namespace starlume
