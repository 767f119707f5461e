#pragma once
// The mode and scene switch of the menu scene. Everything the user looks at is one content scene
// loaded additively over the menu scene; a switch unloads the loaded one, loads the next one,
// restarts the card markers and puts the tracking kit into the mode the new scene needs, all
// behind the loading overlay.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "shell/ViewerProfile.h"

namespace sl {
class Camera;
class Canvas;
class GameObject;
class Image;
} // namespace sl

namespace starlume {

class MainMenuExpandCollapse;

class ArvrManager : public sl::Behaviour {
    SL_COMPONENT(ArvrManager, sl::Behaviour)
public:
    static constexpr sl::Color kHighlight{0.87f, 0.22f, 0.f, 1.f};
    static constexpr sl::Color kIdle{0.48f, 0.67f, 1.f, 1.f};

    static ArvrManager* instance();
    // Frames a switch asks the kit for the new scene's tracking mode before it gives up.
    static constexpr int kModeAttempts = 120;

    sl::Ref<sl::GameObject> nonArButtons;
    std::vector<sl::Ref<sl::GameObject>> planetsDetailButtons;
    std::vector<sl::Ref<sl::Canvas>> raycastableCanvases;
    std::vector<sl::Ref<sl::GameObject>> trackers;
    std::vector<sl::Ref<sl::GameObject>> orbitPlanets;
    sl::Ref<MainMenuExpandCollapse> nonArCollapsiblePanel;
    std::vector<sl::Ref<MainMenuExpandCollapse>> collapsibleMenus;
    std::vector<sl::Ref<sl::Image>> menusImages;
    std::vector<sl::Ref<sl::Image>> submenuImages;
    sl::Ref<sl::Image> arButton, vrButton, mixedButton, nonArButton, gameButton;
    ViewerProfile customViewer;
    bool isSelectButtonsClickable = true;
    std::string nonArScene;
    // The stereo camera rig's parts that the switch shows and hides.
    sl::Ref<sl::GameObject> vrCamera;
    sl::Ref<sl::Camera> vrCameraComponent;
    std::vector<sl::Ref<sl::GameObject>> directionalLights;
    sl::Ref<sl::GameObject> backgroundPlane;

    // Raised as a switch begins to leave the current content scene (the viewer scenes stop acting
    // on clicks).
    sl::Event<> onLeavingScene;

    void ARVRMode(const std::string& sceneState);
    void SetNonArScene(const std::string& newScene);
    void loadScene(const std::string& scene);
    void ReloadScene(const std::string& sceneName);

    void SelectcollapsibleMenu(int nInt);
    void DeselectCollapsibleMenus();
    void ChangeMenuColor(sl::Image* menuButtonImage);
    void ChangeSubMenuColor(sl::Image* submenuButtonImage);
    void SetMenusGray(const std::vector<sl::Ref<sl::Image>>& nMenuImages);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IESelectScene();
    sl::Routine IELoadNonARScene();
    sl::Routine IESceneLoad(std::string scene);
    sl::Routine IESceneUnload(std::string sceneName);

    void RunAlwaysSteps();
    void SetRigShown(bool shown);
    void RestartMarkers(bool onlyActiveCards);
    void FinishOverlay();
    // The kit refused a viewer mode: the overlay goes, an alert says so, and AR comes back.
    void GiveUpViewerMode();
};

} // namespace starlume
