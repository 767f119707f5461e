#pragma once
// The solar-system explorer's controller: one component runs the whole scene. It flies the camera
// between an overview of the Sun and planets and a close view of one body, turns taps, drags,
// pinches, the zoom dial and the previous/next buttons into camera motion, lines the planets up
// (the aligned view) or lets them go round the Sun on the orbit calculator's orbits (the orbit
// view), keeps the planets' name labels on their bodies, decides which UI groups show, plays the
// ambient loop and the narration of the body in view, and drives the panels, dials and toggles
// of the focused body.
//
// Body index: 0-7 the planets from Mercury to Neptune, 8 the Sun, 9 the Moon, -1 none.
//
// The file group: CamController.cpp (life cycle, flights, focus, view modes, UI visibility,
// sound), CamControllerInput.cpp (navigation, taps, drags, pinches, zoom), CamControllerPanels.cpp
// (info and structure, X-ray, right menu, description, structure labels, UI hide),
// CamControllerDials.cpp (rotation, lighting, volumes, revolution) and CamControllerSun.cpp (the
// Sun's look with distance, the planets on the calculator's orbits).
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "explorer/Body.h"
#include "explorer/LabelSpacing.h"

namespace starlume {

class HeavenlyObject;
class QuarterRadialSlider;
class SoundBar;
class Structure;
class OrbitCalculator;
struct SO_HeavenlyBody_Details;

class CamController : public sl::Behaviour {
    SL_COMPONENT(CamController, sl::Behaviour)
public:
    enum class ViewMode : std::int32_t { Aligned = 0, Orbit = 1 };
    enum class AudioType : std::int32_t { VO = 0, BGM = 1, Ambient = 2, SFX = 3 };

    static constexpr int kPlanets = 8;
    static constexpr int kSun = 8;
    static constexpr int kMoon = 9;
    static constexpr float kTapCooldown = 0.1f;
    static constexpr float kDoubleTapWindow = 0.5f;
    static constexpr float kButtonLockout = 0.2f;
    static constexpr float kNavigationDelay = 0.2f;

    // The scene's controller, or null.
    static CamController* Instance();

    // --- state ------------------------------------------------------------------------------
    int state = 0; // 0 overview, 1 a body is focused
    ViewMode viewMode = ViewMode::Aligned;
    bool isObjectInFocus = false;
    bool isRevolving = false;
    Body currentBody;
    sl::Ref<sl::Transform> camPosTarget, camLookTarget;
    sl::Ref<sl::Transform> tempCamTarget, tempCamLookTarget;
    sl::Ref<sl::Transform> zoomTarget;
    sl::Ref<sl::Transform> activeCamera;
    int curNavIndex = -1;
    float navTimer = 0;
    bool pendingUnfocus = false;
    bool planetButtonTapped = false;
    float planetButtonCooldown = 0;
    float tapCooldown = 0;
    float doubleTapTimer = 0;
    float dragAmtX = 0, dragAmtY = 0;
    sl::Vector3 origRayHitPoint, objectRayHitPoint;
    float objectDistance = 0;
    float sunDistance = 0;
    std::vector<sl::Vector3> alignedPositions;
    float tempPlanetRotSpd = 1;
    float curAtmosIntensity = 100;
    bool renderSunAtmos = true;
    std::vector<sl::Color> planetButtonColors;
    bool isFirstStructure = true;
    float curRotSpdMultiplier = 1;
    float lastGenRevSpd = 1;
    int curOrbitPlanetIndex = -1;
    bool isSliderChangeAllowed = false;
    bool isUIMinimized = false;
    sl::Ref<sl::Toggle> lastPlanetToggle;
    sl::Ref<sl::Toggle> lastStructureToggle;
    sl::Ref<sl::Image> img_lastStructureLine;
    // Degrees each planet has gone round beyond the calculator's date, in the orbit view.
    std::array<float, kPlanets> revolutionAngles{};

    // --- configured per scene object ----------------------------------------------------------
    sl::Ref<sl::Transform> camera_main, camera_sub;
    sl::Ref<sl::Transform> camPos_aligned, camLook_aligned, camPos_orbit, camLook_orbit;
    std::vector<sl::Ref<sl::Transform>> planets;
    sl::Ref<sl::Transform> sun, moon, asteroidBelt, relativeSun;
    sl::Ref<sl::GameObject> planetSelectionMenu;
    sl::Ref<sl::LensFlare> flare_sunDistance, flare_sunFocus;
    std::vector<float> revolutionSpeeds;
    std::vector<sl::Vector3> namePoints_aligned, namePoints_orbit;
    std::vector<sl::Ref<sl::LineRenderer>> orbitLines;
    std::vector<sl::Ref<sl::Text>> text_planetNames;
    std::vector<sl::Ref<sl::Text>> planetButtonsText;
    std::vector<sl::Ref<sl::GameObject>> planetAtmosphereMeshRenderer;
    std::vector<sl::AudioClipPtr> ambientSounds, VO, SFX;
    sl::Ref<SoundBar> soundBar;
    float flySpeed = 2, focusSpeed = 2, lookSpeed = 3, planetZoomSpeed = 1, minDistance = 0.05f;
    sl::Ref<OrbitCalculator> orbitCalculator;
    sl::Ref<sl::Button> button_previous, button_next;
    sl::Ref<sl::GameObject> backGuard; // its back button is on the back stack while a body is focused

    // --- UI groups and controls --------------------------------------------------------------
    sl::Ref<sl::CanvasGroup> canvas_dial, canvas_objectFocus, canvas_dragArea, canvas_orbitView, canvas_rightMenu;
    sl::Ref<sl::GameObject> canvas_general, button_structReset, canvas_planetNames;
    sl::Ref<sl::Toggle> toggle_info, toggle_structure, toggle_xray, toggle_noXray, toggle_earthDayNight,
        toggle_moonVisibility, toggle_UIDisplay, toggle_panelDesc, toggle_infoOn, toggle_infoOff;
    sl::Ref<sl::Toggle> toggle_alignedView, toggle_orbitView;
    std::vector<sl::Ref<sl::Toggle>> toggles_rightMenu; // info, zoom, rotation, lighting, audio, navigation,
                                                        // revolution, X-ray
    std::vector<sl::Ref<sl::CanvasGroup>> canvases_rightMenu; // the panel of each right-menu toggle
    float rightMenuTop = 248, rightMenuStep = 46; // where the shown toggles stand, from the middle
    sl::Ref<sl::Text> text_objectName, text_objectDesc, text_lightPercent, text_viewIndicator;
    // The description's font size, and the smallest it is set at to fit its box.
    int descriptionFontSize = 15;
    static constexpr int kSmallestDescriptionSize = 11;
    sl::Ref<sl::Image> img_objectSymbol;
    sl::Ref<sl::GameObject> panel_objectDescription;
    sl::Ref<sl::Slider> slider_objectZoom, slider_planetRot, slider_lighting, slider_earthDayNight, slider_volumeVO,
        slider_volumeAmbient, slider_volumeBGM, slider_revolution;
    sl::Ref<QuarterRadialSlider> button_sliderHead_zoom, button_sliderHead_rotation, button_sliderHead_lighting,
        button_sliderHead_volumeVO, button_sliderHead_volumeAmbient, button_sliderHead_volumeBGM,
        button_sliderHead_revolution, button_sliderHead_navigation;
    sl::Ref<sl::Toggle> toggle_VO, toggle_BGM, toggle_Ambient;
    sl::Ref<sl::GameObject> panel_slider_volumeVO, panel_slider_volumeBGM, panel_slider_volumeAmbient;
    sl::Ref<sl::AudioSource> audioSource_SFX, audioSource_VO, audioSource_BGM, audioSource_ambient;
    sl::Ref<sl::Toggle> toggle_revGen, toggle_revIndiv, toggle_planetDummy;
    std::vector<sl::Ref<sl::Toggle>> toggles_planetSymbols;
    std::vector<sl::Ref<sl::GameObject>> canvases_structureLabels; // index = body index; the last the Sun's
    sl::Ref<sl::GameObject> canvas_structureLabels;
    std::vector<sl::Ref<sl::GameObject>> dialObjects;
    sl::Ref<sl::Transform> leftUIParent, bottomUIParent;
    sl::Ref<sl::Animator> rightMenuAnimator;
    sl::Ref<sl::GameObject> sun_mesh, sun_fx, sun_atmosphere;
    sl::Ref<sl::MeshRenderer> renderer_sunAtmosphere;
    std::vector<sl::Ref<sl::ParticleSystem>> particles_sunFX;
    std::vector<std::shared_ptr<SO_HeavenlyBody_Details>> objectData; // index = body index

    CamController();

    // --- camera, selection and view modes ----------------------------------------------------
    void Focus(sl::Transform* t);
    void Focus(const sl::RaycastHit& hit);
    void Unfocus();
    void GoToPlanetIndex(int planetIndex);
    void HandleButton_Navigation(int direction);
    void CheckTap();
    void CheckDrag(sl::Vector2 pointerDelta);
    void CheckPinch();
    void HandleSlider_ObjectZoom(float val);
    void HandleDrag_ObjectZoom();
    void HandleButton_Zoom(int direction);
    void HandleButton_ZoomDefault();
    void HandleToggleGroup_ViewMode(bool check);
    void PlayAudio(const sl::AudioClipPtr& clip, AudioType type);
    void LoadLevel(int levelNum);
    int PlanetIndex() const;
    void CheckUI();
    static void CheckUIVisibility(sl::CanvasGroup* canvas, bool check);
    // Planet i's transform, the Sun for 8, the Moon for 9, null for anything else.
    sl::Transform* PlanetAt(int index) const;
    // A body navigation can go to: a planet (0-7) or the Sun (8); null for anything else.
    sl::Transform* NavigationTarget(int index) const;
    sl::Camera* CloseViewCamera() const;
    // The back key while a body is focused: close its structure view, or return to the overview.
    void OnBackKey();

    // --- panels and toggles ------------------------------------------------------------------
    void HandleToggleGroup_ObjectDisplay(bool check);
    void CheckStructureDisplay();
    void HandleToggle_XRay(bool check);
    void HandleToggleGroup_RightMenu(bool check);
    void SetDetails(const std::string& heavenlyBodyName);
    void HandleToggle_InfoDisplay(bool check);
    void HandleToggleGroup_InfoDisplay(bool check);
    void HandleToggle_StructureUI(sl::GameObject* canvas);
    void HandleToggle_SelectStructurePart(const std::string& part);
    void HandleToggle_SetStructureAudio(const sl::AudioClipPtr& clip);
    void HandleButton_StructureReset();
    void StructureLines_Init();
    void HandleToggle_UIDisplay(bool check);
    void HandleToggle_MoonVisiblility(bool check);

    // --- dials -------------------------------------------------------------------------------
    void HandleDrag_PlanetRotation();
    void HandleSlider_PlanetRotation(float val);
    void HandleButton_RotationForward(bool isFastFwd);
    void HandleButton_RotationDefault();
    void HandleDrag_Lighting();
    void HandleSlider_Lighting(float val);
    void HandleButton_LightingDefault();
    void HandleButton_LightingRealistic();
    void HandleSlider_EarthDayNight(float val);
    void HandleDrag_VolumeVO();
    void HandleDrag_VolumeAmbient();
    void HandleDrag_VolumeBGM();
    void HandleSlider_VolumeVO(float val);
    void HandleSlider_VolumeAmbient(float val);
    void HandleSlider_VolumeBGM(float val);
    void HandleToggleGroup_Audio(bool check);
    void HandleButton_PlayVO();
    void HandleDrag_Revolution();
    void HandleSlider_Revolution(float val);
    void HandleButton_RevolDefault();
    void HandleToggleGroup_RevolutionMode(bool check);
    void HandleToggleGroup_OrbitPlanetToggles(sl::Toggle* toggle);
    void HandleButton_DeselectPlanet();
    // The revolution dial's value for a speed multiplier, and back: the one undoes the other.
    static float RevolutionMultiplier(float sliderValue);
    static float RevolutionSliderValue(float multiplier);

    // --- the Sun and the orbit view ------------------------------------------------------------
    void CheckSun();
    void SetSunBrightness();
    void PlaceOrbitingPlanets(float dt);
    static sl::Color HexToColor(std::string_view hex);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    // Shows `text` as the description, at the largest size up to descriptionFontSize that fits.
    void ShowDescription(const std::string& text);
    HeavenlyObject* FocusedHeavenlyObject() const;
    Structure* FocusedStructure() const;
    bool StructureHideDone() const;
    bool IsSunFocused() const;
    bool IsInfoOn() const;
    void MoveCamera();
    void CheckArrival();
    void OnArrival();
    void OrbitByDrag();
    void DecayDrag();
    void UpdateNavigation();
    void MovePlanetsToAligned();
    void RevolvePlanets();
    void PlanetNames();
    void SetPlanetsVisibility(bool check);
    void SetSliderValue();
    // Every dial's head drawn at its slider's value.
    void RedrawDials();
    void ResetObjectFocusSettings();
    void RefreshArrows(int fromIndex);
    void ArmBackGuard(bool armed);
    void ShowOrbitLines(bool show);
    void SetLabelAnchors(const std::vector<sl::Vector3>& anchors);
    void StartFadeOut(sl::AudioSource* source);
    sl::Routine FadeOutAudioSource(sl::Ref<sl::AudioSource> source);
    sl::Routine ResetCamera();
    sl::Routine IEUIDisplay(bool fold);
    sl::Camera* RigCamera(const sl::Ref<sl::Transform>& rig) const;
    sl::Transform* RigChild(const sl::Ref<sl::Transform>& rig, int index) const;
    void StoreVolumes();

    std::vector<sl::RaycastHit> hits_; // the last all-hits ray cast
    sl::Vector3 moonOffset_; // the Moon's place beside the Earth
    std::array<ScreenLabel, kPlanets> nameLabels_{}; // this frame's label places, spread apart
    std::array<float, kPlanets> nameWidths_{}; // each label's text width, canvas units; 0 unmeasured
    std::vector<int> calculatorEntry_; // per planet: its entry in the orbit calculator, -1 for none
    sl::Vector3 sunSmoothVelocity_;
    float sunR0_ = 1;
};

} // namespace starlume
