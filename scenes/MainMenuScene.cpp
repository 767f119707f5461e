// The menu scene, which stays loaded for the whole run: the sound channels, the card monitor and
// scene-state holder, the tracking kit's AR camera and one card object per printed card. A card's
// content, built when the card is first needed, is the marker of its kind (planet and Sun cards
// with their pivots, models, panels and tilt readouts; the Sun card also with its orbit-mode
// objects). The planet and Sun cards' looks come
// from the scene's values, assets/scenes/main-menu.json.
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ar/AtmosphereLookat.h"
#include "ar/BaseMarkerScript.h"
#include "ar/BodyKindRows.h"
#include "ar/CardTurns.h"
#include "ar/GlobalARManager.h"
#include "ar/ModifiedTrackableEventHandler.h"
#include "ar/PlanetAutorotate.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/RotateScript.h"
#include "ar/RotateScriptOrbitOff.h"
#include "ar/SunLod.h"
#include "ar/TrackerCanvas.h"
#include "ar/panels/PanelLookat.h"
#include "ar/panels/PanelScreenSize.h"
#include "audio/EffectTones.h"
#include "audio/UiAudioManager.h"
#include "audio/UniversalBGM.h"
#include "catalogue/CardList.h"
#include "catalogue/KindRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"
#include "scenes/CutawayLooks.h"
#include "scenes/ProbeModel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCardList.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

void BuildSound(sl::Scene& scene) {
    sl::GameObject* audio = Child(scene, "Audio", nullptr);
    auto* bgm = audio->AddComponent<UniversalBGM>();
    auto channel = [&](const char* name, bool loop) {
        sl::GameObject* go = Child(scene, name, audio);
        auto* src = go->AddComponent<sl::AudioSource>();
        src->loop = loop;
        return src;
    };
    bgm->audioSourceBGM = channel("BGM", true);
    bgm->audioSourceVO = channel("VO", false);
    bgm->audioSourceAmbient = channel("Ambient", true);

    sl::GameObject* effects = Child(scene, "UiAudio", nullptr);
    auto* ui = effects->AddComponent<UiAudioManager>();
    ui->audioSource = effects->AddComponent<sl::AudioSource>();
    ui->audioClips = MakeEffectTones();
}

// The look of a planet or Sun card: the speed slider value it sets when it is the first planet
// in view, and its turn rate relative to Earth's day.
struct CardLook {
    std::string name;
    float speedSliderDefault = 0;
    float relativeSpeed = 1;
    float orbitSize = 1; // on its orbit ring about the Sun, the Sun's size being 1
    float orbitSpeed = 0; // its revolution on that ring, relative to the rotation speed
};

// How one body card's body looks (assets/scenes/main-menu.json, "looks"): the names the front end
// resolves (a shape model of stellarium-data, a surface map or picture). Every field may be left
// out; the kind's own look fills in. Probes are built of the parts assets/scenes/probes.json lists.
struct BodyLook {
    std::string name;
    std::optional<std::string> model, surface, picture, rings;
    float size = 1; // the body's drawn size on its card, its scale 1 being the card's body size
    float ringScale = 1; // the rings' outer radius, in body diameters
};

// The menu scene's content values (assets/scenes/main-menu.json).
struct MenuValues {
    CardLook sun;
    float sunScale = 1; // the Sun's size in single mode
    float sunLightRange = 0;
    float sunGlowSize = 3; // the glow about the Sun, in Sun diameters
    std::vector<CardLook> planets; // from the Sun outwards; the Sun card has one orbit ring each
    float ringRadius = 0, ringSpacing = 0, circleSpacing = 0;
    float ringLineWidth = 0.05f;
    sl::Color ringColor{1, 1, 1, 1};
    // A card's content: a body of scale 1 is cardScale card-object units across (the card
    // itself is 6.3 x 8.8 units), and the orbit-mode canvases on the Sun card are panelScale units per canvas pixel.
    float cardScale = 1, panelScale = 0.004f;
    sl::Color atmosphereColor{1, 1, 1, 0}; // the haze around a planet
    float atmosphereScale = 1;
    std::vector<BodyLook> looks;
    ProbeLooks probes; // assets/scenes/probes.json
    sl::Color cometComa{1, 1, 1, 1}, nucleus{1, 1, 1, 1};
    float comaSize = 1;
};

void ReadLook(FieldReader& in, CardLook& look) {
    in.Number("speedSliderDefault", look.speedSliderDefault);
    in.Number("relativeSpeed", look.relativeSpeed);
}

MenuValues LoadMenuValues() {
    MenuValues values = LoadSceneValues<MenuValues>("scenes/main-menu.json", [](FieldReader& in, MenuValues& v) {
        in.Object("sun", [&](FieldReader& sun) {
            ReadLook(sun, v.sun);
            sun.Number("scale", v.sunScale);
            sun.Number("lightRange", v.sunLightRange);
            sun.Number("glowSize", v.sunGlowSize);
        });
        in.ObjectList("planets", v.planets, [](FieldReader& planet, CardLook& look) {
            planet.Text("name", look.name);
            ReadLook(planet, look);
            planet.Number("orbitSize", look.orbitSize);
            planet.Number("orbitSpeed", look.orbitSpeed);
        });
        in.Object("orbitRings", [&](FieldReader& rings) {
            rings.Number("firstRadius", v.ringRadius);
            rings.Number("spacing", v.ringSpacing);
            rings.Number("circleSpacing", v.circleSpacing);
            rings.Number("lineWidth", v.ringLineWidth);
            ReadColor(rings, "color", v.ringColor);
        });
        in.Object("card", [&](FieldReader& card) {
            card.Number("scale", v.cardScale);
            card.Number("panelScale", v.panelScale);
        });
        in.Object("comet", [&](FieldReader& comet) {
            ReadColor(comet, "nucleus", v.nucleus);
            ReadColor(comet, "coma", v.cometComa);
            comet.Number("comaSize", v.comaSize);
        });
        in.ObjectList("looks", v.looks, [](FieldReader& look, BodyLook& l) {
            look.Text("name", l.name);
            look.OptionalText("model", l.model);
            look.OptionalText("surface", l.surface);
            look.OptionalText("picture", l.picture);
            look.OptionalText("rings", l.rings);
            look.Number("size", l.size, Presence::Optional);
            look.Number("ringScale", l.ringScale, Presence::Optional);
        });
        in.Object("atmosphere", [&](FieldReader& haze) {
            ReadColor(haze, "color", v.atmosphereColor);
            haze.Number("scale", v.atmosphereScale);
        });
    });
    values.probes = LoadProbeLooks();
    return values;
}

const BodyLook* BodyLookOf(const MenuValues& values, const std::string& name) {
    for (const BodyLook& look : values.looks)
        if (look.name == name) return &look;
    return nullptr;
}

const CardLook* LookOf(const MenuValues& values, const CardEntry& entry) {
    if (entry.kind == BodyKind::Sun) return &values.sun;
    for (const CardLook& look : values.planets)
        if (look.name == entry.name) return &look;
    return nullptr;
}

// The first number in a text ("about 9,900 K" -> 9900), or `fallback` when it has none.
float NumberIn(const std::string& text, float fallback) {
    std::string digits;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
        else if (c != ',' && !digits.empty()) break;
    }
    return digits.empty() ? fallback : std::strtof(digits.c_str(), nullptr);
}

// "6,371 km" -> 6371.
float KilometresIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
        else if (c != ',') break;
    return digits.empty() ? 0.f : std::strtof(digits.c_str(), nullptr);
}

sl::MeshRenderer* Mesh(sl::GameObject* go, const char* kind, const std::string& material) {
    auto* mesh = go->AddComponent<sl::MeshRenderer>();
    mesh->mesh = kind;
    mesh->SetSharedMaterial(sl::Material::Create(material));
    mesh->SetEnabled(false); // the card is not seen yet
    return mesh;
}

// A soft dark patch on the card under the body: a quad turned to lie on the card.
void Shadow(sl::GameObject* go, const std::string& body) {
    sl::MeshRenderer* r = Mesh(go, "quad", body + " shadow");
    r->castShadows = false;
    r->sharedMaterial()->shader = "Unlit/Transparent";
    r->sharedMaterial()->SetColor(sl::Color(0, 0, 0, 0.55f));
    r->sharedMaterial()->Texture("_MainTex").texture = "builtin:glow";
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    go->transform()->SetLocalPosition({0, 0.01f, 0});
}

// A symbol drawn on the card face, hidden until orbit mode shows it.
void Mark(sl::GameObject* go, const std::string& name, const char* symbol, sl::Color colour) {
    sl::MeshRenderer* r = Mesh(go, "quad", name);
    r->sharedMaterial()->shader = "Unlit/Transparent";
    r->sharedMaterial()->SetColor("_TintColor", colour);
    r->sharedMaterial()->Texture("_MainTex").texture = symbol;
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    go->transform()->SetLocalPosition({0.45f, 0.02f, -0.7f});
    go->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
    go->SetActive(false);
}

// A centred text of the default size on a rectangle of the default size at `at`.
sl::Text* CentredText(sl::Scene& scene, const char* name, sl::GameObject* parent, std::string text, sl::Vector2 at) {
    sl::GameObject* go = Rect(scene, name, parent);
    go->rectTransform()->SetAnchoredPosition(at);
    return Words(go, std::move(text));
}

// The holder of a card's panel: it faces the camera and keeps the panel beside the body at one
// size on the screen (the panel is scaled and popped inside it).
sl::GameObject* PanelAnchor(sl::Scene& scene, sl::GameObject* card, sl::GameObject* model) {
    sl::GameObject* anchor = Child(scene, "PanelAnchor", card);
    auto* facing = anchor->AddComponent<PanelLookat>();
    facing->cam = tracking::TrackingKit::Instance().arCamera;
    anchor->AddComponent<PanelScreenSize>()->model = model->transform();
    return anchor;
}

// Objects every body card has from the start: the card components, the label shown while found.
sl::GameObject* BuildCardRoot(sl::Scene& scene, sl::GameObject* parent, const CardEntry& entry,
                              const MenuValues& values) {
    sl::GameObject* card = Child(scene, entry.name, parent);
    // The tracking kit places the card (position and rotation); its scale sizes what stands on it.
    const float k = values.cardScale;
    card->transform()->SetLocalScale({k, k, k});
    card->SetTag(std::string(BodyKindName(entry.kind)));
    card->AddComponent<tracking::ImageTargetBehaviour>()->targetName = entry.name;
    auto* handler = card->AddComponent<ModifiedTrackableEventHandler>();
    sl::GameObject* label = Rect(scene, "Label", card);
    label->AddComponent<sl::Text>()->text = entry.name;
    label->SetActive(false);
    handler->hiddenUIs = {label};
    return card;
}

// A part of a body model: a mesh of `kind` in `colour` at a place, turn and size.
sl::GameObject* Part(sl::Scene& scene, const char* name, sl::GameObject* parent, const char* kind, sl::Color colour,
                     sl::Vector3 at, sl::Vector3 size, sl::Vector3 turn = {}) {
    sl::GameObject* go = Child(scene, name, parent);
    Mesh(go, kind, parent->name() + " " + name)->sharedMaterial()->SetColor(colour);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(turn);
    go->transform()->SetLocalScale(size);
    return go;
}

// A sprite that faces the viewer: a star's disc, a galaxy's picture, a comet's coma.
sl::SpriteRenderer* FacingPicture(sl::GameObject* go, const std::string& picture, const char* shader, float size,
                                  sl::Color colour = sl::Color::White()) {
    auto* sprite = go->AddComponent<sl::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->color = colour;
    sprite->SetSharedMaterial(sl::Material::Create(go->name() + " picture", shader));
    sprite->SetEnabled(false); // the card is not seen yet
    go->transform()->SetLocalScale({size, size, size});
    return sprite;
}

// The body as its kind shows it: a lit sphere with its surface map (or a shape model with its own
// picture), a star's glowing disc, a galaxy's picture, a comet's nucleus in its coma with a tail,
// a probe of parts. The model object itself keeps the pivots the markers turn and scale.
void BuildBodyModel(sl::Scene& scene, sl::GameObject* model, const CardEntry& entry, const MenuValues& values) {
    static const BodyLook kPlain;
    const BodyLook* found = BodyLookOf(values, entry.name);
    const BodyLook& look = found ? *found : kPlain;
    const std::string surface = look.surface.value_or("surface:" + entry.name);
    switch (entry.kind) {
    case BodyKind::Star: {
        float kelvin = 5800;
        if (auto record = CardRecord<BodyKind::Star>(entry)) kelvin = NumberIn(record->starTemperature, kelvin);
        // The picture's disc fills its middle half: twice the body's size holds disc and corona.
        FacingPicture(Child(scene, "Disc", model), "star:" + std::to_string(static_cast<int>(kelvin)),
                      "Sprites/Default Billboard", 2.f * look.size);
        return;
    }
    case BodyKind::Galaxy:
        FacingPicture(Child(scene, "Picture", model), look.picture.value_or("galaxy:" + entry.name),
                      "Particles/Additive Billboard", 1.6f * look.size);
        return;
    case BodyKind::Probe: BuildProbeModel(scene, model, entry.name, values.probes, false); return;
    case BodyKind::Comet: {
        Part(scene, "Nucleus", model, look.model ? ("model:" + *look.model).c_str() : "sphere", values.nucleus, {},
             {0.45f * look.size, 0.45f * look.size, 0.45f * look.size});
        FacingPicture(Child(scene, "Coma", model), "stellarium:textures/cometComa.png", "Particles/Additive Billboard",
                      values.comaSize, values.cometComa);
        // Its tail is added with the comet card's extras, turned away from the Sun by its marker.
        return;
    }
    default: break;
    }
    // Moons, asteroids and worlds of other stars: a shape model when the look has one, else a
    // sphere wrapped in the surface map.
    const std::string kind = look.model ? "model:" + *look.model : "sphere";
    sl::MeshRenderer* body = Mesh(model, kind.c_str(), entry.name);
    body->sharedMaterial()->Texture("_MainTex").texture = look.model && !look.surface ? kind : surface;
    if (look.size != 1) model->transform()->SetLocalScale({look.size, look.size, look.size});
}

// A moon, probe, star, exoplanet, galaxy, comet or asteroid card: its kind's marker, the model on
// its pivot (a marker with a model pivot is given it), the shadow and the stats panel.
template <BodyKind K>
void BuildBodyCard(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry, const MenuValues& values) {
    auto* marker = CardKind<K>::AddMarker(*card, CardRecord<K>(entry).get());

    sl::GameObject* pivot = Child(scene, "ModelPivot", card);
    sl::GameObject* model = Child(scene, "Model", pivot);
    BuildBodyModel(scene, model, entry, values);
    model->AddComponent<sl::SphereCollider>()->SetEnabled(false);
    model->transform()->SetLocalPosition({0, 0.5f, 0});
    sl::GameObject* shadow = Child(scene, "Shadow", card);
    Shadow(shadow, entry.name);

    sl::GameObject* canvas = WorldPanel(scene, "Canvas", PanelAnchor(scene, card, model), {360, 120});
    canvas->SetActive(false);

    marker->model = model;
    marker->shadowPivot = shadow;
    marker->mainCanvas = canvas;
    if constexpr (requires { marker->modelPivot; }) marker->modelPivot = pivot;
}

// A planet or Sun card: pivot, auto-rotating sub-pivot, tilt pivot and model, its shadow, the
// stats panel with the tilt readout, the cross and tick planes of orbit mode and the ring effect.
PlanetMarkerScript* BuildPlanetCard(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry,
                                    const MenuValues& values) {
    auto* marker = card->AddComponent<PlanetMarkerScript>();
    const bool isSun = entry.kind == BodyKind::Sun;
    if (isSun) {
        marker->radius = kSolarRadiusKm;
        if (auto r = CardRecord<BodyKind::Sun>(entry)) marker->tiltAngle = r->rotationTilt;
    } else if (auto r = CardRecord<BodyKind::Planet>(entry)) {
        marker->radius = KilometresIn(r->radius);
        marker->tiltAngle = r->axalTilt;
        marker->indexNum = std::atoi(r->planetNumber.c_str()) - 1;
    }
    float relativeSpeed = 1;
    if (const CardLook* look = LookOf(values, entry)) {
        marker->speedSliderDefault = look->speedSliderDefault;
        relativeSpeed = look->relativeSpeed;
    }
    if (isSun) marker->indexNum = 8;

    sl::GameObject* pivot = Child(scene, "Pivot", card);
    if (isSun) pivot->transform()->SetLocalScale({values.sunScale, values.sunScale, values.sunScale});
    sl::GameObject* subPivot = Child(scene, "SubPivot", pivot);
    subPivot->AddComponent<PlanetAutorotate>();
    sl::GameObject* tilt = Child(scene, "TiltPivot", subPivot);
    tilt->transform()->SetLocalEulerAngles({0, -90, 0});
    sl::GameObject* model = Child(scene, "Model", tilt);
    // The front end draws the body's surface map (a packaged or procedural one).
    Mesh(model, "sphere", entry.name)->sharedMaterial()->Texture("_MainTex").texture = "surface:" + entry.name;
    model->AddComponent<sl::SphereCollider>()->SetEnabled(false);
    model->AddComponent<RotateScript>()->relativespeed = relativeSpeed;
    if (const BodyLook* look = BodyLookOf(values, entry.name); look && look->rings) {
        // Rings about the equator, tilted with the planet, lit and see-through where the
        // texture is.
        sl::GameObject* rings = Child(scene, "Rings", tilt);
        sl::MeshRenderer* ring = Mesh(rings, "ring", entry.name + " rings");
        ring->sharedMaterial()->shader = "Transparent/Diffuse";
        ring->sharedMaterial()->Texture("_MainTex").texture = *look->rings;
        const float k = look->ringScale;
        rings->transform()->SetLocalScale({k, k, k});
    }
    sl::GameObject* atmosphere = Child(scene, "Atmosphere", model);
    // A thin, see-through haze around the planet.
    Mesh(atmosphere, "sphere", entry.name + " atmosphere")->sharedMaterial()->SetColor(values.atmosphereColor);
    const float haze = values.atmosphereScale;
    atmosphere->transform()->SetLocalScale({haze, haze, haze});
    atmosphere->AddComponent<AtmosphereLookat>();
    sl::GameObject* shadow = Child(scene, "Shadow", pivot);
    Shadow(shadow, entry.name);

    sl::GameObject* canvasParent = WorldPanel(scene, "CanvasParent", PanelAnchor(scene, card, model), {340, 250});
    canvasParent->rectTransform()->SetPivot({0, 0.5f});
    sl::GameObject* mainCanvas = WorldPanel(scene, "MainCanvas", canvasParent, {340, 250});
    RoundedPicture(mainCanvas, TheStyle().palette.surface, TheStyle().panelRadius, true, true);
    sl::Text* title = CentredText(scene, "Name", mainCanvas, UpperCased(entry.name), {0, 96});
    title->fontSize = TheStyle().type.heading;
    title->bold = true;
    title->gameObject()->rectTransform()->SetSizeDelta({300, 36});
    sl::Text* relative = CentredText(scene, "RelativeSize", mainCanvas, "", {0, -52});
    relative->fontSize = TheStyle().type.label;
    relative->gameObject()->rectTransform()->SetSizeDelta({300, 26});
    auto* readout = mainCanvas->AddComponent<TrackerCanvas>();
    // The tilt as a red wedge on a dim dial, beside its number rather than under it.
    constexpr sl::Vector2 kDialAt{-72, 30}, kDialSize{64, 64};
    sl::Image* dial = Rect(scene, "AngleDial", mainCanvas, kDialAt, kDialSize)->AddComponent<sl::Image>();
    dial->sprite = "builtin:round"; // a disc
    dial->color = TheStyle().palette.field;
    dial->raycastTarget = false;
    for (const char* arcName : {"RedAngle", "RedAngle2"}) {
        sl::GameObject* arcObject = Rect(scene, arcName, mainCanvas, kDialAt, kDialSize);
        auto* arc = arcObject->AddComponent<sl::Image>();
        arc->sprite = "builtin:round"; // the wedge of a disc, not of a square
        arc->type = sl::ImageType::Filled;
        arc->fillMethod = sl::FillMethod::Radial360;
        arc->fillAmount = 0;
        arc->color = sl::Color::Red();
        (readout->redAngle ? readout->redAngle2 : readout->redAngle) = arc;
    }
    readout->angleText = CentredText(scene, "AngleText", mainCanvas, "0\u00b0", {28, 30});
    readout->angleText->fontSize = TheStyle().type.heading;
    readout->angleText->gameObject()->rectTransform()->SetSizeDelta({120, 36});
    sl::GameObject* refreshing = WorldPanel(scene, "RefreshingCanvas", canvasParent, {300, 26});
    refreshing->transform()->SetLocalPosition({170, -22, 0});
    sl::Text* tiltLabel = CentredText(scene, "Tilt", refreshing, "Axial tilt", {0, 0});
    tiltLabel->fontSize = TheStyle().type.label;
    tiltLabel->color = TheStyle().palette.inkMuted;
    tiltLabel->gameObject()->rectTransform()->SetSizeDelta({300, 26});
    canvasParent->SetActive(false);
    sl::GameObject* pointers = Child(scene, "PointerParent", card);
    // The panel turns to face the viewer wherever the card is turned, so no fixed line could join
    // it to the body: the pointer object is kept for the markers, with nothing drawn.
    pointers->AddComponent<sl::LineRenderer>()->SetEnabled(false);
    pointers->SetActive(false);

    // Orbit mode's wrong-card cross and right-card tick, lying on the card's lower corner.
    sl::GameObject* xPlane = Child(scene, "XPlane", card);
    Mark(xPlane, entry.name + " cross", "builtin:cross", sl::Color::Red());
    sl::GameObject* checkPlane = Child(scene, "CheckPlane", card);
    Mark(checkPlane, entry.name + " tick", "builtin:tick", sl::Color::Green());
    sl::GameObject* ring = Child(scene, "EffectRingExplode", card);
    ring->AddComponent<sl::SpriteRenderer>()->sprite = "builtin:ring";

    marker->relativeSizeText = relative;
    marker->tiltPivot = tilt;
    marker->subPivot = subPivot;
    marker->pivot = pivot->transform();
    marker->model = model->transform();
    marker->shadowPivot = shadow->transform();
    marker->canvasParent = canvasParent->transform();
    marker->mainCanvas = mainCanvas->GetComponent<sl::Canvas>();
    marker->refreshingCanvas = refreshing->GetComponent<sl::Canvas>();
    marker->pointerParent = pointers;
    marker->xPlane = xPlane;
    marker->checkPlane = checkPlane;
    marker->effectRingExplode = ring;
    return marker;
}

// The Sun card's orbit-mode objects: an orbit ring per planet about its pivot, the orbit circles
// of the orbit-info drawing, its light, the instruction picture and line, and its level of detail.
void BuildSunOrbitObjects(sl::Scene& scene, PlanetMarkerScript& sun, const MenuValues& values) {
    sl::GameObject* card = sun.gameObject();
    sl::GameObject* pivot = sun.pivot->gameObject();
    sl::GameObject* rings = Child(scene, "OrbitRings", pivot);
    sl::GameObject* drawing = WorldPanel(scene, "OrbitsCanvas", card, {400, 400});
    const float px = values.panelScale;
    drawing->transform()->SetLocalScale({px, px, px});
    const int planets = static_cast<int>(values.planets.size());
    for (int i = 0; i < planets; ++i) {
        const std::string& planet = values.planets[static_cast<std::size_t>(i)].name;
        const float r = values.ringRadius + values.ringSpacing * static_cast<float>(i);
        // The ring is a thin line about the Sun, and the planet rides on it once it is placed.
        sl::GameObject* orbit = Child(scene, planet, rings);
        auto* line = Child(scene, "Ring", orbit)->AddComponent<sl::LineRenderer>();
        line->loop = true;
        line->useWorldSpace = false;
        line->SetEnabled(false); // the card is not seen yet
        line->startWidth = line->endWidth = values.ringLineWidth;
        line->startColor = line->endColor = values.ringColor;
        line->SetSharedMaterial(sl::Material::Create(planet + " orbit", "Particles/Additive"));
        for (int k = 0; k < 96; ++k) {
            const float a = static_cast<float>(k) / 96.f * 6.2831853f;
            line->positions.push_back({std::cos(a) * r, 0, std::sin(a) * r});
        }
        const CardLook& look = values.planets[static_cast<std::size_t>(i)];
        sl::GameObject* body = Child(scene, "Body", orbit);
        body->transform()->SetLocalPosition({r, 0, 0});
        body->transform()->SetLocalScale({look.orbitSize, look.orbitSize, look.orbitSize});
        auto* surface = body->AddComponent<sl::MeshRenderer>();
        surface->mesh = "sphere";
        surface->SetEnabled(false);
        surface->SetSharedMaterial(sl::Material::Create(planet + " on its orbit"));
        surface->sharedMaterial()->Texture("_MainTex").texture = "surface:" + planet;
        orbit->AddComponent<RotateScriptOrbitOff>()->relativeSpeed = look.orbitSpeed;
        orbit->SetActive(false);
        sun.orbits.push_back(orbit);

        sl::GameObject* circleObject = Rect(scene, planet, drawing);
        auto* circle = circleObject->AddComponent<sl::LineRenderer>();
        circle->loop = true;
        circle->useWorldSpace = false;
        circle->SetEnabled(false); // the card is not seen yet
        circle->SetSharedMaterial(sl::Material::Create("orbit circle", "Particles/Additive"));
        circle->startWidth = circle->endWidth = values.ringLineWidth;
        for (int k = 0; k < 48; ++k) {
            const float a = static_cast<float>(k) / 48.f * 6.2831853f;
            const float ring = static_cast<float>(i) + 1;
            circle->positions.push_back(
                {std::cos(a) * values.circleSpacing * ring, std::sin(a) * values.circleSpacing * ring, 0});
        }
        sun.planetCircleRenderers.push_back(circle);
    }
    sun.orbitsCanvas = drawing;
    sun.orbitOnObjects = {rings};

    sl::GameObject* light = Child(scene, "SunLight", card);
    auto* l = light->AddComponent<sl::Light>();
    l->type = sl::LightType::Point;
    l->range = values.sunLightRange;
    light->SetActive(false);
    sun.sunLight = light;

    // A panel beside the Sun that says what to do, facing the camera at one size on the screen; it
    // fades in while the Sun card is in view.
    sl::GameObject* instructions =
        WorldPanel(scene, "SunInstructions", PanelAnchor(scene, card, sun.model->gameObject()), {420, 90});
    instructions->rectTransform()->SetPivot({0, 0.5f});
    instructions->transform()->parent()->gameObject()->SetName("InstructionsAnchor");
    sl::Image* picture = RoundedPicture(instructions, TheStyle().palette.surface, TheStyle().panelRadius, false, false);
    picture->color.a = 0;
    sl::Text* say =
        CentredText(scene, "Text", instructions, "Place the planet cards around the Sun, Mercury first", {0, 0});
    say->gameObject()->rectTransform()->SetSizeDelta({390, 70});
    sun.sunInstructions = instructions;
    instructions->SetActive(false); // shown in orbit mode while the Sun card is seen
    // The next planet to place stands above the Sun, facing the camera at one size on the screen
    // however the card lies and however far it is.
    sl::GameObject* heading = PanelAnchor(scene, card, sun.model->gameObject());
    heading->SetName("OrbitInstructionsAnchor");
    heading->GetComponent<PanelScreenSize>()->above = true;
    sl::GameObject* sub = WorldPanel(scene, "SunInstructionsSubCanvas", heading, {300, 44});
    sun.orbitInstructions =
        Label(scene, "OrbitInstructions", sub, {0, 0}, {300, 44}, "Track planet #1", TheStyle().type.heading);
    sub->SetActive(false);
    sun.sunInstructionsSubCanvas = sub;
    sun.untrackableUIs = {instructions};

    sl::GameObject* model = sun.model->gameObject();
    // The Sun shines by its own light: its surface is not shaded by the scene's lights.
    model->GetComponent<sl::MeshRenderer>()->sharedMaterial()->shader = "Unlit/Texture";
    model->GetComponent<sl::MeshRenderer>()->sharedMaterials.push_back(sl::Material::Create("Sun atmosphere"));
    // Its corona, in the colour of its surface's temperature, whatever its level of detail shows.
    FacingPicture(Child(scene, "Corona", model), "star:5772", "Sprites/Default Billboard", values.sunGlowSize);
    auto* lod = model->AddComponent<SunLod>();
    sl::GameObject* fx = Child(scene, "SunFX", model);
    auto* embers = fx->AddComponent<sl::ParticleSystem>();
    embers->startColor = sl::Color::Orange();
    embers->startSize = 0.3f; // small flares about the surface
    // The glow and rays about the Sun face the viewer and shine additively.
    for (const char* name : {"SunGlow", "SunRay"}) {
        sl::GameObject* sprite = Child(scene, name, fx);
        auto* s = sprite->AddComponent<sl::SpriteRenderer>();
        s->sprite = "builtin:glow";
        s->color = sl::Color::Yellow();
        s->SetSharedMaterial(sl::Material::Create(std::string("Sun ") + name, "Particles/Additive Billboard"));
        const float size = values.sunGlowSize;
        sprite->transform()->SetLocalScale({size, size, size});
        s->SetEnabled(false);
        (lod->sunGlow ? lod->sunRay : lod->sunGlow) = sprite;
    }
    lod->sunFX = fx;
}

// What every card's content reads: the menu values, loaded with the scene, and the cutaway and
// body values, loaded when the first card's content is built.
struct CardValues {
    MenuValues menu;
    std::vector<CardEntry> cards;
    std::optional<CutawayValues> cutaways;
    std::shared_ptr<const CardBodyValues> bodies;
    void LoadForContent() {
        if (!cutaways) cutaways = LoadCutawayValues();
        if (!bodies) bodies = LoadCardBodyValues();
    }
};

// A card's content: its kind's marker, the model on its pivots, its panel, cutaway and extras.
void BuildCardContent(sl::Scene& scene, sl::GameObject& card, const CardEntry& entry, int pageIndex,
                      CardValues& values) {
    values.LoadForContent();
    if (IsPlanetCard(entry.kind)) {
        PlanetMarkerScript* marker = BuildPlanetCard(scene, &card, entry, values.menu);
        if (entry.kind == BodyKind::Sun) BuildSunOrbitObjects(scene, *marker, values.menu);
    } else {
        VisitBodyKind(entry.kind, [&](auto kind) {
            if constexpr (HasCardRow<kind.kKind>) BuildBodyCard<kind.kKind>(scene, &card, entry, values.menu);
        });
    }
    BuildCardPanel(scene, card, entry, pageIndex);
    BuildCardCutaway(scene, card, *values.cutaways);
    BuildCardExtras(scene, card, entry, *values.bodies, values.cards);
}

} // namespace

// The card objects with their tracking components are built at once, so that the tracking kit
// knows every card and the card monitor can count them. A card's content is a part of the scene
// keyed by the card's path ("Cards/Earth"), built when the card is first found (its handler
// builds it) or first looked up (orbit mode looks the Sun card up).
void BuildMainMenuScene(sl::Scene& scene) {
    auto* monitor = Child(scene, "GlobalARManager", nullptr)->AddComponent<GlobalARManager>();

    sl::GameObject* arCamera = Child(scene, "ARCamera", nullptr);
    arCamera->SetTag("MainCamera");
    arCamera->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    tracking::TrackingKit::Instance().arCamera = arCamera;
    monitor->lookAtTargetCamera = arCamera;

    BuildSound(scene);

    auto values = std::make_shared<CardValues>();
    values->menu = LoadMenuValues();
    sl::GameObject* cards = Child(scene, "Cards", nullptr);
    auto* turns = cards->AddComponent<CardTurns>();
    const CardListResult& list = SceneCardList();
    values->cards = list.cards;
    for (auto& p : list.problems) sl::log::Warn("card list: {}", Describe(p));
    for (auto& p : CheckCardRecords(SharedContent(), list.cards)) sl::log::Warn("card list: {}", Describe(p));
    // A body card's page index counts the cards of its kind before it.
    std::array<int, kBodyKindCount> pages{};
    for (std::size_t i = 0; i < values->cards.size(); ++i) {
        const CardEntry& entry = values->cards[i];
        const int pageIndex = IsPlanetCard(entry.kind) ? -1 : pages[static_cast<std::size_t>(entry.kind)]++;
        sl::GameObject* card = BuildCardRoot(scene, cards, entry, values->menu);
        scene.Defer(card->Path(), [&scene, ref = sl::Ref<sl::GameObject>(card), turns = sl::Ref<CardTurns>(turns), i,
                                   pageIndex, values] {
            sl::GameObject* built = ref.get();
            if (!built) return;
            BuildCardContent(scene, *built, values->cards[i], pageIndex, *values);
            if (const CardTurns* t = turns.get()) t->CatchUp(*built);
        });
    }
    BuildShell(scene);
}

} // namespace starlume
