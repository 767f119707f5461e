// The stats panels of every body card (menu scene), and the card scene's narration bar, orbit
// narration and info overlay with one page per body. Panels and pages are filled from the body
// records at start-up by their fillers; texts are laid out in a plain column.
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ar/PlanetMarkerScript.h"
#include "ar/narration/AudioPlayerButton.h"
#include "ar/narration/ClipLoader.h"
#include "ar/narration/OverlayTrackerAudioPlayer.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/narration/VoiceOverManager.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/OverlayGroup.h"
#include "ar/panels/OverlayPages.h"
#include "catalogue/CardList.h"
#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"

namespace starlume {
namespace {

using TextSlot = std::pair<const char*, sl::Ref<sl::Text>*>;

sl::GameObject* UIChild(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name, parent->transform(), true);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

// One text per slot, top to bottom; the name of each object is the field's.
void TextColumn(sl::Scene& scene, sl::GameObject* parent, const std::vector<TextSlot>& slots, float top = 0) {
    float y = top;
    for (const auto& [name, ref] : slots) {
        auto* text = UIChild(scene, name, parent, {0, y}, {400, 28})->AddComponent<sl::Text>();
        text->alignment = sl::TextAnchor::MiddleLeft;
        *ref = text;
        y -= 30;
    }
}

template <typename Record> std::shared_ptr<const Record> RecordFor(const CardEntry& entry) {
    const AnyRecord* any = SharedContent().RecordAt(entry.record);
    if (!any) return nullptr;
    if (auto* r = std::get_if<std::shared_ptr<const Record>>(any)) return *r;
    return nullptr;
}

sl::Button* ButtonIn(sl::Scene& scene, const char* name, sl::GameObject* parent, sl::Vector2 at, const char* label) {
    sl::GameObject* go = UIChild(scene, name, parent, at, {120, 40});
    go->AddComponent<sl::Image>();
    UIChild(scene, "Label", go, {0, 0}, {120, 40})->AddComponent<sl::Text>()->text = label;
    return go->AddComponent<sl::Button>();
}

// The panel's narration button, loading the body's clip on its first tap, and its info button.
void PanelButtons(sl::Scene& scene, sl::GameObject* panel, const std::string& bodyName, std::function<void()> info) {
    sl::Button* narration = ButtonIn(scene, "NarrationButton", panel, {-80, -150}, "Listen");
    auto* player = narration->gameObject()->AddComponent<AudioPlayerButton>();
    player->title = bodyName;
    player->narrationName = bodyName;
    player->playButton = UIChild(scene, "PlayIcon", narration->gameObject(), {40, 0}, {30, 30});
    player->pauseButton = UIChild(scene, "PauseIcon", narration->gameObject(), {40, 0}, {30, 30});
    sl::Ref<AudioPlayerButton> playerRef = player;
    narration->onClick.Add([playerRef] {
        if (playerRef) playerRef->OnClick();
    });
    ButtonIn(scene, "InfoButton", panel, {80, -150}, "Facts")->onClick.Add(std::move(info));
}

struct KindIndex {
    std::map<std::string, int> next;
    int Take(const std::string& kind) { return next[kind]++; }
};

void BuildBodyPanel(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry, int pageIndex) {
    sl::GameObject* panel = card->transform()->Find("Canvas") ? card->transform()->Find("Canvas")->gameObject() : nullptr;
    if (!panel) return;
    auto overlayPage = [kind = entry.kind, pageIndex] {
        InfoOverlay* o = InfoOverlay::Instance();
        if (!o) return;
        if (kind == "moon") o->SetInfoOverlayMoons(pageIndex);
        else if (kind == "probe") o->SetInfoOverlaySatellites(pageIndex);
        else if (kind == "star") o->SetInfoOverlayStars(pageIndex);
        else if (kind == "exoplanet") o->SetInfoOverlayExoplanet(pageIndex);
        else if (kind == "galaxy") o->SetInfoOverlayGalaxies(pageIndex);
        else if (kind == "comet") o->SetInfoOverlayComets(pageIndex);
        else if (kind == "asteroid") o->SetInfoOverlayAsteroids(pageIndex);
    };
    if (entry.kind != "star") PanelButtons(scene, panel, entry.name, overlayPage);

    if (entry.kind == "asteroid") {
        auto* h = panel->AddComponent<AsteroidCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"ObservationArcText", &h->observationArcText},
                                  {"OrbitalEccentricityText", &h->orbitalEccentricityText},
                                  {"OrbitalPeriodText", &h->orbitalPeriodText}, {"OrbitalSpeedText", &h->orbitalSpeedText},
                                  {"DimensionText", &h->dimensionText}, {"MassText", &h->massText},
                                  {"MeanDensityText", &h->meanDensityText}}, 120);
        h->mainCanvas = panel;
        card->AddComponent<AsteroidStats>()->scriptableObject = RecordFor<AsteroidsScriptableObject>(entry);
    } else if (entry.kind == "comet") {
        auto* h = panel->AddComponent<CometCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"DiscovererText", &h->discovererText},
                                  {"DiscoveryDateText", &h->discoveryDateText},
                                  {"NucleusMeanDiameterText", &h->nucleusMeanDiameterText},
                                  {"OrbitalPeriodText", &h->orbitalPeriodText}, {"PerihelionText", &h->perihelionText},
                                  {"AphelionText", &h->aphelionText}}, 120);
        h->mainCanvas = panel;
        card->AddComponent<CometsStats>()->scriptableObject = RecordFor<CometsScriptableObject>(entry);
    } else if (entry.kind == "exoplanet") {
        auto* h = panel->AddComponent<ExoplanetCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"ConstellationText", &h->constellationText},
                                  {"MassText", &h->massText}, {"RadiusText", &h->radiusText},
                                  {"DistanceText", &h->distanceText}, {"ParentStarText", &h->parentStarText},
                                  {"EarthSimilarityIndexText", &h->earthSimilarityIndexText},
                                  {"OrbitalPeriodText", &h->orbitalPeriodText}}, 120);
        h->mainCanvas = panel;
        card->AddComponent<ExoplanetsStats>()->scriptableObject = RecordFor<ExoplanetsScriptableObject>(entry);
    } else if (entry.kind == "galaxy") {
        auto* h = panel->AddComponent<GalaxyCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"ConstellationText", &h->constellationText},
                                  {"TypeText", &h->typeText}, {"NumberOfStarsText", &h->numberOfStarsText},
                                  {"ApparentMagnitudeText", &h->apparentMagnitudeText}, {"DistanceText", &h->distanceText}},
                   120);
        h->mainCanvas = panel;
        card->AddComponent<GalaxiesStats>()->scriptableObject = RecordFor<GalaxiesScriptableObject>(entry);
    } else if (entry.kind == "moon") {
        auto* h = panel->AddComponent<MoonCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"PlanetText", &h->planetText},
                                  {"OrbitSizeText", &h->orbitSizeText}, {"EquatorialRadiusText", &h->equatorialRadiustext},
                                  {"OrbitVelocityText", &h->orbitVelocityText},
                                  {"EquatorialCircumferenceText", &h->equatorialCircumferenceText},
                                  {"SurfaceAreaText", &h->surfaceAreaText}, {"SurfaceGravityText", &h->surfaceGravityText}},
                   120);
        h->mainCanvas = panel;
        auto record = RecordFor<MoonScriptableObject>(entry);
        card->AddComponent<IndieMoonStats>()->scriptableObject = record;
        card->AddComponent<MoonStats>()->moonScriptableObject = record;
    } else if (entry.kind == "star") {
        auto* h = panel->AddComponent<StarCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"ConstellationText", &h->constellationText}}, 120);
        h->mainCanvas = panel;
        ButtonIn(scene, "InfoButton", panel, {0, -150}, "Facts")->onClick.Add(overlayPage);
        card->AddComponent<StarStats>()->scriptableObject = RecordFor<StarScriptableObject>(entry);
    } else if (entry.kind == "probe") {
        auto* h = panel->AddComponent<SatelliteCanvas>();
        TextColumn(scene, panel, {{"NameText", &h->nameText}, {"MassText", &h->massText},
                                  {"PowerSourceText", &h->powerSourceText}, {"MaxPower", &h->maxPower},
                                  {"DestinationText", &h->destinationText}}, 120);
        auto record = RecordFor<SatelliteScriptableObject>(entry);
        const std::size_t instruments = record ? record->instruments.size() : 0;
        sl::GameObject* buttons = UIChild(scene, "InstrumentsButtonsPanel", panel, {220, 0}, {200, 300});
        h->instrumentsButtonsPanel = buttons;
        for (std::size_t i = 0; i < instruments; ++i) {
            const int index = static_cast<int>(i);
            sl::Button* b = ButtonIn(scene, ("Instrument" + std::to_string(i)).c_str(), buttons, {0, 120.f - 45.f * index}, "");
            h->instrumentButtonTexts.push_back(b->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<sl::Text>());
            sl::Ref<SatelliteCanvas> holder = h;
            b->onClick.Add([holder, index] {
                if (holder) holder->OnClickInstrument(index);
            });
            sl::GameObject* description = UIChild(scene, "InstrumentDescription" + std::to_string(i), panel, {0, -200}, {400, 80});
            description->AddComponent<sl::Text>();
            description->SetActive(false);
            h->instrumentDescriptions.push_back(description);
        }
        card->AddComponent<SatelliteStats>()->scriptableObject = record;
    }
}

void BuildPlanetPanelButtons(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry) {
    sl::Transform* main = card->transform()->Find("CanvasParent/MainCanvas");
    auto* marker = card->GetComponent<PlanetMarkerScript>();
    if (!main || !marker) return;
    sl::Ref<PlanetMarkerScript> ref = marker;
    PanelButtons(scene, main->gameObject(), entry.name, [ref] {
        if (ref) ref->OnClickOverlay();
    });
}

std::vector<CardEntry> Cards() {
    auto list = LoadCardList(sl::Folders::AssetsFolder());
    return list.cards;
}

} // namespace

void BuildCardPanels(sl::Scene& scene) {
    KindIndex pages;
    for (const CardEntry& entry : Cards()) {
        sl::GameObject* card = scene.Find("Cards/" + entry.name);
        if (!card) continue;
        if (entry.kind == "planet" || entry.kind == "sun") BuildPlanetPanelButtons(scene, card, entry);
        else BuildBodyPanel(scene, card, entry, pages.Take(entry.kind));
    }
}

namespace {

void BuildNarrationBar(sl::Scene& scene, sl::GameObject* canvas) {
    sl::GameObject* barObject = UIChild(scene, "NarrationBar", canvas, {0, TrackerAudioPlayer::kHiddenY}, {900, 160});
    barObject->AddComponent<sl::Image>();
    auto* bar = barObject->AddComponent<TrackerAudioPlayer>();
    bar->audioTitleText = UIChild(scene, "Title", barObject, {0, 50}, {600, 40})->AddComponent<sl::Text>();
    bar->audioLenghtText = UIChild(scene, "Length", barObject, {380, 0}, {120, 40})->AddComponent<sl::Text>();
    auto* scrubber = UIChild(scene, "Scrubber", barObject, {0, 0}, {600, 30})->AddComponent<sl::Slider>();
    bar->scrubberSlider = scrubber;
    sl::Ref<TrackerAudioPlayer> ref = bar;
    scrubber->onValueChanged.Add([ref](float) {
        if (ref) ref->OnScrubberMove();
    });
    sl::Button* play = ButtonIn(scene, "Play", barObject, {-380, 0}, "Play");
    sl::Button* pause = ButtonIn(scene, "Pause", barObject, {-380, 0}, "Pause");
    play->onClick.Add([ref] {
        if (ref) ref->Play();
    });
    pause->onClick.Add([ref] {
        if (ref) ref->Pause();
    });
    pause->gameObject()->SetActive(false);
    bar->playButton = play->gameObject();
    bar->pauseButton = pause->gameObject();
    ButtonIn(scene, "Close", barObject, {380, 50}, "Close")->onClick.Add([ref] {
        if (ref) ref->Stop();
    });
}

void BuildOrbitNarration(sl::Scene& scene) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, "VoiceOverManager");
    auto* vo = go->AddComponent<VoiceOverManager>();
    vo->audioSource = go->AddComponent<sl::AudioSource>();
    for (const char* planet : {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
        vo->planetVOs.push_back(NarrationClipFor(planet));
}

template <typename Page> Page* NewPage(sl::Scene& scene, sl::GameObject* parent, const CardEntry& entry,
                                       std::vector<sl::Ref<sl::GameObject>>& pages) {
    sl::GameObject* page = UIChild(scene, entry.name, parent, {0, 0}, {1280, 720});
    page->SetActive(false);
    pages.push_back(page);
    return page->AddComponent<Page>();
}

// A page with two tabs: the facts and the narration player.
sl::GameObject* Tabs(sl::Scene& scene, sl::GameObject* page, const std::string& bodyName) {
    auto* group = page->AddComponent<OverlayGroup>();
    sl::GameObject* facts = UIChild(scene, "Facts", page, {0, -40}, {1200, 560});
    sl::GameObject* listen = UIChild(scene, "Listen", page, {0, -40}, {1200, 560});
    group->tabWindows = {facts, listen};
    sl::Ref<OverlayGroup> ref = group;
    for (int i = 0; i < 2; ++i) {
        sl::GameObject* tab = UIChild(scene, i == 0 ? "FactsTab" : "ListenTab", page, {-120.f + 240.f * i, 300}, {230, 90});
        auto* toggle = tab->AddComponent<sl::Toggle>();
        toggle->onValueChanged.Add([ref, i](bool on) {
            if (ref && on) ref->OnClickTab(i);
        });
        group->tabButton.push_back(toggle);
    }
    auto* source = listen->AddComponent<sl::AudioSource>();
    auto* player = listen->AddComponent<OverlayTrackerAudioPlayer>();
    player->audioSource = source;
    player->audioLenghtText = UIChild(scene, "Length", listen, {300, 0}, {120, 40})->AddComponent<sl::Text>();
    sl::Ref<OverlayTrackerAudioPlayer> playerRef = player;
    std::string name = bodyName;
    ButtonIn(scene, "Play", listen, {-100, 0}, "Play")->onClick.Add([playerRef, name] {
        if (!playerRef) return;
        if (!playerRef->audioSource->clip) playerRef->AssignAudioClip(NarrationClipFor(name));
        playerRef->Play();
    });
    ButtonIn(scene, "Pause", listen, {100, 0}, "Pause")->onClick.Add([playerRef] {
        if (playerRef) playerRef->Pause();
    });
    return facts;
}

void BuildOverlayPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    const std::string& k = entry.kind;
    if (k == "planet" || k == "sun") {
        sl::GameObject* page = UIChild(scene, entry.name, o.planetsParent.get(), {0, 0}, {1280, 720});
        page->SetActive(false);
        // Planet pages sit at their marker's index: Mercury to Neptune, then the Sun at 8.
        auto record = RecordFor<PlanetsScriptableObject>(entry);
        const int index = k == "sun" ? 8 : (record ? std::atoi(record->planetNumber.c_str()) - 1 : -1);
        if (index < 0) return;
        if (o.planetObjects.size() <= static_cast<std::size_t>(index)) o.planetObjects.resize(static_cast<std::size_t>(index) + 1);
        o.planetObjects[static_cast<std::size_t>(index)] = page;
        sl::GameObject* facts = Tabs(scene, page, entry.name);
        auto* name = UIChild(scene, "NameText", facts, {0, 200}, {600, 40})->AddComponent<sl::Text>();
        name->text = entry.name;
        if (record) UIChild(scene, "DescriptionText", facts, {0, 0}, {1000, 300})->AddComponent<sl::Text>()->text = record->description;
        return;
    }
    if (k == "asteroid") {
        auto* p = NewPage<AsteroidOverlay>(scene, o.asteroidParent.get(), entry, o.asteroidObjects);
        p->scriptableObject = RecordFor<AsteroidsScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"DescriptionText", &p->descriptionText}, {"DiscovererText", &p->discovererText},
                    {"DiscoverySiteText", &p->discoverySiteText}, {"DiscoveryDateText", &p->discoveryDateText},
                    {"NamedAfterText", &p->namedAfterText}, {"ObservationArcText", &p->observationArcText},
                    {"OrbitalEccentricityText", &p->orbitalEccentricityText}, {"OrbitalPeriodText", &p->orbitalPeriodText},
                    {"OrbitalSpeedText", &p->orbitalSpeedText}, {"DimensionText", &p->dimensionText},
                    {"MeanRadiusText", &p->meanRadiusText}, {"MassText", &p->massText},
                    {"MeanDensityText", &p->meanDensityText}, {"RotationPeriodText", &p->rotationPeriodText},
                    {"TemperatureText", &p->temperatureText}, {"SpectralTypeText", &p->spectralTypeText},
                    {"AbsoluteMagnitudeText", &p->absoluteMagnitudeText}}, 250);
    } else if (k == "comet") {
        auto* p = NewPage<CometOverlay>(scene, o.cometParent.get(), entry, o.cometObjects);
        p->scriptableObject = RecordFor<CometsScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"DescriptionText", &p->descriptionText}, {"DiscovererText", &p->discovererText},
                    {"DiscoveryDateText", &p->discoveryDateText}, {"TypeText", &p->typeText}, {"ColorText", &p->colorText},
                    {"PeakMagnitudeText", &p->peakMagnitudetext}, {"DaysVisibleText", &p->daysVisibleText},
                    {"NucleusMeanDiameterText", &p->nucleusMeandiameterText}, {"OrbitalPeriodText", &p->orbitalPeriodText},
                    {"AphelionText", &p->aphelionText}, {"PerihelionText", &p->perihelionText},
                    {"SemimajorAxisText", &p->semimajorAxistext}, {"LastPerihelionText", &p->lastPerihelionText},
                    {"NextPerihelionText", &p->nextPerihelionText}}, 250);
    } else if (k == "exoplanet") {
        auto* p = NewPage<ExoplanetOverlay>(scene, o.exoplanetParent.get(), entry, o.exoplanetObjects);
        p->scriptableObject = RecordFor<ExoplanetsScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"DescriptionText", &p->descriptionText}}, 250);
    } else if (k == "galaxy") {
        auto* p = NewPage<GalaxyOverlay>(scene, o.galaxyParent.get(), entry, o.galaxyObjects);
        p->scriptableObject = RecordFor<GalaxiesScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"DescriptionText", &p->descriptionText}, {"DiscovererText", &p->discovererText},
                    {"DiscoveryDateText", &p->discoveryDateText}, {"TypeText", &p->typeText},
                    {"ConstellationText", &p->constellationText}, {"NumberOfStarsText", &p->numberOfStarsText},
                    {"ApparentMagnitudeText", &p->apparentMagnitudeText}, {"DistanceText", &p->distanceText}}, 250);
    } else if (k == "moon") {
        auto* p = NewPage<moonsOverlay>(scene, o.moonsParent.get(), entry, o.moonObjects);
        p->scriptableObject = RecordFor<MoonScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->planetNameText}, {"ParentPlanetText", &p->parentPlanetText},
                    {"DiscoveryDateText", &p->discoveryDateText}, {"DiscovererText", &p->discovererText},
                    {"DescriptionText", &p->descriptionText}, {"MeanOrbitalSpeedText", &p->meanOrbitalSpeedText},
                    {"MeanOrbitRadiusText", &p->meanOrbitRadiusText}, {"EccentricityText", &p->eccentricityText},
                    {"OrbitalPeriodText", &p->orbitalPeriodText}, {"OrbitSize", &p->orbitSize},
                    {"MeanRadiusText", &p->meanRadiusText}, {"SurfaceAreaText", &p->surfaceAreaText},
                    {"VolumeText", &p->volumetext}, {"MassText", &p->massText},
                    {"SurfaceGravityText", &p->surfaceGravityText}, {"TiltText", &p->tiltText},
                    {"MeanDensityText", &p->meanDensityText}}, 250);
    } else if (k == "probe") {
        auto* p = NewPage<SatelliteOverlay>(scene, o.satellitesParent.get(), entry, o.satelliteObjects);
        p->scriptableObject = RecordFor<SatelliteScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"DescriptionText", &p->descriptionText}, {"MassText", &p->massText},
                    {"PowerSourceText", &p->powerSourceText}, {"MaxPowerText", &p->maxPowerText},
                    {"DestinationText", &p->destinationText}, {"DimensionsText", &p->dimensionsText},
                    {"InstrumentsText", &p->instrumentsTexts}}, 250);
        p->instrumentsTexts->text = "Instruments:\n";
    } else if (k == "star") {
        auto* p = NewPage<StarOverlay>(scene, o.starsParent.get(), entry, o.starObjects);
        p->scriptableObject = RecordFor<StarScriptableObject>(entry);
        TextColumn(scene, Tabs(scene, p->gameObject(), entry.name),
                   {{"NameText", &p->nameText}, {"ConstellationText", &p->constellationText},
                    {"DescriptionText", &p->descriptionText}, {"ApparentMagnitudeText", &p->apparentMagnitudeText},
                    {"SpectralTypeText", &p->spectralTypeText}, {"SolarMassText", &p->solarMassText},
                    {"SolarRadiusText", &p->solarRadiusText}, {"DistanceText", &p->distanceText},
                    {"LuminosityText", &p->luminosityText}, {"GravityText", &p->gravityText},
                    {"TemperatureText", &p->temperatureText}}, 250);
    }
}

void BuildInfoOverlay(sl::Scene& scene) {
    sl::GameObject* root = sl::GameObject::CreateIn(scene, "InfoOverlay", nullptr, true);
    root->AddComponent<sl::Canvas>()->sortingOrder = 10;
    root->AddComponent<sl::CanvasGroup>();
    auto* overlay = root->AddComponent<InfoOverlay>();
    overlay->satellitesParent = UIChild(scene, "Satellites", root, {0, 0}, {1280, 720});
    overlay->moonsParent = UIChild(scene, "Moons", root, {0, 0}, {1280, 720});
    overlay->planetsParent = UIChild(scene, "Planets", root, {0, 0}, {1280, 720});
    overlay->starsParent = UIChild(scene, "Stars", root, {0, 0}, {1280, 720});
    overlay->cometParent = UIChild(scene, "Comets", root, {0, 0}, {1280, 720});
    overlay->asteroidParent = UIChild(scene, "Asteroids", root, {0, 0}, {1280, 720});
    overlay->galaxyParent = UIChild(scene, "Galaxies", root, {0, 0}, {1280, 720});
    overlay->exoplanetParent = UIChild(scene, "Exoplanets", root, {0, 0}, {1280, 720});
    for (const CardEntry& entry : Cards()) BuildOverlayPage(scene, *overlay, entry);
    sl::Ref<InfoOverlay> ref = overlay;
    ButtonIn(scene, "Close", root, {560, 320}, "Close")->onClick.Add([ref] {
        if (ref) ref->CloseInfoOverlay();
    });
}

} // namespace

void BuildNarrationAndOverlay(sl::Scene& scene) {
    sl::GameObject* canvas = sl::GameObject::CreateIn(scene, "NarrationUI", nullptr, true);
    canvas->AddComponent<sl::Canvas>()->sortingOrder = 5;
    BuildNarrationBar(scene, canvas);
    BuildOrbitNarration(scene);
    BuildInfoOverlay(scene);
}

} // namespace starlume
