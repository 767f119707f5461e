#include "scenes/OptionalReferences.h"

namespace starlume {

const std::vector<std::string_view>& OptionalReferences() {
    static const std::vector<std::string_view> kOptional = {
        // The engine's controls and canvases: each works without these.
        "Canvas.worldCamera",
        "Toggle.group",
        "Text.contrastWith",
        "Selectable.targetGraphic",
        "MainMenuExpandCollapse.blackOverlay",
        // Filled while the components run.
        "ObjectAssetGetter.model", // the pack's model, placed when the body first shows
        "GlobalARManager.closestPlanet",
        "GlobalARManager.secondaryPlanet",
        "GlobalARManager.selectedPlanetMarker",
        "GlobalARManager.distanceMarkerScriptTemp",
        "TrackerAudioPlayer.currentButton",
        "VRManager.currentCollider",
        "VRManager.centerCamera", // the shell's rig's head, taken at start-up
        "SatelliteCanvas.sms",
        "VoiceOverManager.bgmSource",
        "BaseMarkerScript.cam",
        "PlanetMarkerScript.cam",
        "PlanetMarkerScript.trackerCanvas",
        "PanelLookat.vrCam",
        "FTB_GameManager.actvBlankPanel",
        "FTB_GameManager.hoveredBlankPanel",
        "MO_GameManager.actvPlanet",
        "IndieMoonMarkerScript.tempPlanetMarker",
        "SatelliteMarkerScript.tempPlanetMarker",
        // Without a set target both zoom controls scale the Sun card's pivot.
        "ZoomSlider.zoomTarget",
        "ZoomOrbit.zoomTarget",
        "GTP_OptionScript.trail",
        "MO_optionScript.trail",
        // Match Order shows several planets and no single picture with an iris ring.
        "MO_GameManager.iris",
        // Parts a marker or manager has only in some scenes or for some cards.
        "SceneAssetBundleManager.dummyModel", // the body explorers' bodies fall back to their own models
        "ObjectAssetGetter.fallbackModel", // ... and the probes' pack scene to the scene's stand-in
        "VRManager.locationPointer", // the mixed scene has no floor to move on
        "AudioPlayerButton.playButton", // the viewer's planets show the state in the reticle's hint
        "AudioPlayerButton.pauseButton",
        "AsteroidMarkerScript.planetAutoRotate",
        "CometMarkerScript.planetAutoRotate",
        "ExoplanetMarkerScript.planetAutoRotate",
        "GalaxyMarkerScript.planetAutoRotate",
        "IndieMoonMarkerScript.planetAutoRotate",
        "SatelliteMarkerScript.planetAutoRotate",
        "StarsMarkerScript.planetAutoRotate",
        "IndieMoonMarkerScript.moonCircle",
        // A probe's instrument pointers are drawn inside its panel; the circle is not drawn.
        "SatelliteMarkerScript.pointerParent",
        "SatelliteMarkerScript.satelliteCircle",
        "IndieMoonMarkerScript.moonHighlight",
        "PlanetMarkerScript.gridProjector",
        "PlanetMarkerScript.particleEffect",
        // The Sun card's orbit-mode objects, which the planet cards do not have.
        "PlanetMarkerScript.orbitInstructions",
        "PlanetMarkerScript.orbitsCanvas",
        "PlanetMarkerScript.sunInstructions",
        "PlanetMarkerScript.sunInstructionsSubCanvas",
        "PlanetMarkerScript.sunLight",
        // The mixed scene's overlay and the markerless menu's parts, absent from the card scene.
        "PlanetsARManager.mixedAROverlay",
        "ARMenuManager.ArBlocker",
        "ARMenuManager.generalARParent",
        "ARMenuManager.planetParent",
        "ARMenuManager.rightMenuParent",
        "InfoOverlay.sceneSelectionCanvas",
        "AccountManager.autoComboBox",
        // Texts a panel or page may carry with authored content; no filler writes them.
        "InfoOverlay.titleText",
        "InfoOverlay.bodyText",
        "AsteroidCanvas.descriptionText",
        "CometCanvas.descriptionText",
        "CometCanvas.typeText",
        "ExoplanetCanvas.descriptionText",
        "GalaxyCanvas.descriptionText",
        "MoonCanvas.descriptionText",
        "SatelliteCanvas.descriptionText",
        "SatelliteCanvas.dimensionText",
        "SatelliteCanvas.heightText",
        "SatelliteCanvas.instrumentDescription",
        "SatelliteCanvas.instrumentName",
        "StarCanvas.descriptionText",
        "StarCanvas.spectralTypeText",
        "StarCanvas.massText",
        "StarCanvas.radiusText",
        "StarCanvas.distanceText",
        "StarCanvas.luminosityText",
        "StarCanvas.surfaceGravityText",
        "StarCanvas.temperatureText",
        "StarCanvas.metallicityText",
        "StarOverlay.bayerNameText",
        "ExoplanetOverlay.discovererText",
        "moonsOverlay.inclinationText",
        // A probe panel's instrument tabs and labels, and the cards' own narration players: the
        // card panels play through the shared narration bar.
        "SatelliteCanvas.infoTabButton",
        "SatelliteCanvas.instrumentsTabButton",
        "SatelliteCanvas.labelsPanel",
        "SatelliteCanvas.technicalObjects",
        "AsteroidCanvas.trackerAudio",
        "CometCanvas.trackerAudio",
        "ExoplanetCanvas.trackerAudio",
        "GalaxyCanvas.trackerAudio",
        "MoonCanvas.trackerAudio",
        "SatelliteCanvas.trackerAudio",
        "AsteroidCanvas.subCanvas",
        "CometCanvas.subCanvas",
        "ExoplanetCanvas.subCanvas",
        "GalaxyCanvas.subCanvas",
        "MoonCanvas.subCanvas",
        "StarCanvas.subCanvas",
        // The solar-system explorer: the rig's zoom point, the overview saved at a focus, the
        // last toggles tapped and the menu's audio channels are filled while it runs; its screen
        // has one info toggle, no body symbol, no minimised side bars and a seek bar without a
        // knob; only the navigator dial has a snapped knob; the bodies have no extra interior or
        // crust models, and no structure has a particle glow to tint.
        "CamController.zoomTarget",
        "CamController.tempCamTarget",
        "CamController.tempCamLookTarget",
        "CamController.lastPlanetToggle",
        "CamController.lastStructureToggle",
        "CamController.audioSource_SFX",
        "CamController.audioSource_VO",
        "CamController.audioSource_BGM",
        "CamController.audioSource_ambient",
        "PlanetSelector.toggle",
        "CamController.toggle_infoOn",
        "CamController.toggle_infoOff",
        "CamController.img_objectSymbol",
        "CamController.leftUIParent",
        "CamController.bottomUIParent",
        "SoundBar.seekScircle",
        // The body explorers' screen: no show / hide description pair, no folding side bars or
        // frame (the shared screen has one info panel), no minimise button image; the probes'
        // panels are one screen without separate general, dial and picker groups. The zoom
        // dial needs no solar-system controller; a spun model uses the main camera and takes its
        // pivot when it starts; the planet picker shows no chosen-symbol picture.
        "Controller_Moons.toggle_infoOn",
        "Controller_Moons.toggle_infoOff",
        "Controller_Moons.leftUIParent",
        "Controller_Moons.bottomUIParent",
        "Controller_Moons.frameUi",
        "Controller_Satellites.toggle_infoOn",
        "Controller_Satellites.toggle_infoOff",
        "Controller_Satellites.leftUIParent",
        "Controller_Satellites.bottomUIParent",
        "Controller_Satellites.frameUi",
        "Controller_Stars.toggle_infoOn",
        "Controller_Stars.toggle_infoOff",
        "Controller_Stars.leftUIParent",
        "Controller_Stars.bottomUIParent",
        "Controller_Stars.frameUi",
        "Controller_Stars.uiButton",
        "Controller_Satellites.toggle_infoDisplay",
        "Controller_Satellites.canvas_rightMenu",
        "Controller_Satellites.canvas_navSlider",
        "Controller_Satellites.canvas_general",
        "Controller_Satellites.canvas_dial",
        "QuarterRadialSlider.cc",
        "ElementDragRotate.cam",
        "ElementDragRotate.rotateParent",
        "Slider_Navigator_Moons.img_curPlanetSymbol",
        "QuarterRadialSlider.img_navBtn",
        "QuarterRadialSlider.img_objectSymbol",
        "HeavenlyObject.mesh_structure",
        "HeavenlyObject.mesh_crust",
        "Structure.sunGlow",
    };
    return kOptional;
}

} // namespace starlume
