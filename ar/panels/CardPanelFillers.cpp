#include "ar/panels/CardPanelFillers.h"

#include "ar/AsteroidMarkerScript.h"
#include "ar/CometMarkerScript.h"
#include "ar/ExoplanetMarkerScript.h"
#include "ar/GalaxyMarkerScript.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/StarsMarkerScript.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/PanelText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Fields.h"

namespace starlume {

namespace {
template <typename Record> std::string NameOf(const std::shared_ptr<const Record>& r) {
    return r ? r->objectName : std::string();
}
} // namespace

void AsteroidStats::Assign(AsteroidMarkerScript*) {
    isAssigned = true;
    auto* h = HolderOf<AsteroidCanvas>();
    const auto* r = scriptableObject.get();
    if (!h || !r) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->observationArcText, r->observationArc);
    SetText(h->orbitalEccentricityText, r->orbitalEccentricity);
    SetText(h->orbitalPeriodText, r->orbitalPeriod);
    SetText(h->orbitalSpeedText, r->orbitalSpeed);
    SetText(h->dimensionText, r->dimension);
    SetText(h->massText, r->mass);
    SetText(h->meanDensityText, r->meanDensity);
}
void AsteroidStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<AsteroidMarkerScript>());
}
void AsteroidStats::OnClickOverlay(int indexNum) {
    if (auto* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayAsteroids(indexNum);
}
void AsteroidStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void CometsStats::Assign(CometMarkerScript*) {
    isAssigned = true;
    auto* h = HolderOf<CometCanvas>();
    const auto* r = scriptableObject.get();
    if (!h || !r) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->discovererText, r->discoverer);
    SetText(h->discoveryDateText, r->discoveryDate);
    SetText(h->nucleusMeanDiameterText, r->nucleusMeanDiameter);
    SetText(h->orbitalPeriodText, r->orbitalPeriod);
    SetText(h->perihelionText, r->perihelion);
    SetText(h->aphelionText, r->aphelion);
}
void CometsStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<CometMarkerScript>());
}
void CometsStats::OnClickOverlay(int indexNum) {
    if (auto* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayComets(indexNum);
}
void CometsStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void ExoplanetsStats::Assign(ExoplanetMarkerScript*) {
    isAssigned = true;
    auto* h = HolderOf<ExoplanetCanvas>();
    const auto* r = scriptableObject.get();
    if (!h || !r) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->constellationText, r->constellation);
    SetText(h->massText, r->mass);
    SetText(h->radiusText, r->radius);
    SetText(h->distanceText, r->distanceFormEarth);
    SetText(h->parentStarText, r->parentStar);
    SetText(h->earthSimilarityIndexText, r->earthsimilarityIndex);
    SetText(h->orbitalPeriodText, r->orbitalPeriod);
}
void ExoplanetsStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<ExoplanetMarkerScript>());
}
void ExoplanetsStats::OnClickOverlay(int indexNum) {
    if (auto* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayExoplanet(indexNum);
}
void ExoplanetsStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void GalaxiesStats::Assign(GalaxyMarkerScript*) {
    isAssigned = true;
    auto* h = HolderOf<GalaxyCanvas>();
    const auto* r = scriptableObject.get();
    if (!h || !r) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->constellationText, r->constellation);
    SetText(h->typeText, r->type);
    SetText(h->numberOfStarsText, r->numberOfStars);
    SetText(h->apparentMagnitudeText, r->apparentMagnitude);
    SetText(h->distanceText, r->distance);
}
void GalaxiesStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<GalaxyMarkerScript>());
}
void GalaxiesStats::OnClickOverlay(int indexNum) {
    if (auto* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayGalaxies(indexNum);
}
void GalaxiesStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void IndieMoonStats::Assign(IndieMoonMarkerScript* imms) {
    isAssigned = true;
    const auto* r = scriptableObject.get();
    if (!r) return;
    if (imms) imms->radius = r->moonDataRadius;
    auto* h = HolderOf<MoonCanvas>();
    if (!h) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->planetText, r->parentPlanet);
    SetText(h->orbitSizeText, r->orbitSize + " km");
    SetText(h->equatorialRadiustext, r->equatorialRadius + " km");
    SetText(h->orbitVelocityText, r->meanOrbitalSpeed + " km/h");
    SetText(h->equatorialCircumferenceText, r->equatorialCircumference + " km");
    SetText(h->surfaceAreaText, r->surfaceArea + " ");
    SetText(h->surfaceGravityText, r->surfaceGravity + " ");
}
void IndieMoonStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<IndieMoonMarkerScript>());
}
void IndieMoonStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void MoonStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("moonScriptableObject", NameOf(moonScriptableObject));
}

void StarStats::Assign(StarsMarkerScript* sms) {
    isAssigned = true;
    const auto* r = scriptableObject.get();
    if (!r) return;
    if (sms) sms->radius = r->starDataRadius;
    auto* h = HolderOf<StarCanvas>();
    if (!h) return;
    SetText(h->nameText, UpperCase(r->objectName));
    SetText(h->constellationText, r->starConstellation);
}
void StarStats::Start() {
    if (!isAssigned) Assign(gameObject()->GetComponent<StarsMarkerScript>());
}
void StarStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
}

void SatelliteStats::AssignValues(SatelliteCanvas* s) {
    isAssigned = true;
    sms = gameObject()->GetComponent<SatelliteMarkerScript>();
    satCanvas = s;
    const auto* r = scriptableObject.get();
    if (!s || !r) return;
    SetText(s->nameText, UpperCase(r->objectName));
    SetText(s->massText, r->spacecraftMass);
    SetText(s->powerSourceText, r->spacecraftPowerSource);
    SetText(s->maxPower, r->spacecraftMaxPower);
    SetText(s->destinationText, r->destination.value_or(""));
    instruments = r->instruments;

    auto buttonOf = [](const sl::Ref<sl::Text>& text) -> sl::GameObject* {
        if (!text) return nullptr;
        auto* parent = text->transform()->parent();
        return parent ? parent->gameObject() : nullptr;
    };
    for (const auto& text : s->instrumentButtonTexts)
        if (auto* button = buttonOf(text)) button->SetActive(false);
    // A panel with fewer buttons or description objects than instruments shows what it can.
    for (std::size_t i = 0; i < instruments.size() && i < s->instrumentButtonTexts.size(); ++i) {
        SetText(s->instrumentButtonTexts[i], instruments[i].instrumentName);
        if (auto* button = buttonOf(s->instrumentButtonTexts[i])) button->SetActive(true);
    }
    for (std::size_t i = 0; i < instruments.size() && i < s->instrumentDescriptions.size(); ++i) {
        sl::GameObject* description = s->instrumentDescriptions[i].get();
        if (!description) continue;
        if (auto* text = description->GetComponentInChildren<sl::Text>(true)) text->text = instruments[i].description;
        description->SetActive(true);
    }
}
void SatelliteStats::Start() {
    if (!isAssigned) AssignValues(HolderOf<SatelliteCanvas>());
}
void SatelliteStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    std::vector<std::string> names;
    for (const auto& i : instruments) names.push_back(i.instrumentName);
    in.Value("instruments", names);
    SL_FIELDS(in, satCanvas, sms);
}

} // namespace starlume
