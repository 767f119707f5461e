#include "ar/panels/OverlayPages.h"

#include "ar/panels/PanelText.h"
#include "engine/core/Fields.h"

namespace starlume {

namespace {
template <typename Record> std::string NameOf(const std::shared_ptr<const Record>& r) {
    return r ? r->objectName : std::string();
}
} // namespace

void AsteroidOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
    SetText(discovererText, r->discoverer);
    SetText(discoverySiteText, r->discoverySite);
    SetText(discoveryDateText, r->discoveryDate);
    SetText(namedAfterText, r->namedAfter);
    SetText(observationArcText, r->observationArc);
    SetText(orbitalEccentricityText, r->orbitalEccentricity);
    SetText(orbitalPeriodText, r->orbitalPeriod);
    SetText(orbitalSpeedText, r->orbitalSpeed);
    SetText(dimensionText, r->dimension);
    SetText(meanRadiusText, r->meanRadius);
    SetText(massText, r->mass);
    SetText(meanDensityText, r->meanDensity);
    SetText(rotationPeriodText, r->rotationPeriod);
    SetText(temperatureText, r->temperature);
    SetText(spectralTypeText, r->spectralType);
    SetText(absoluteMagnitudeText, r->absoluteMagnitude);
}
void AsteroidOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, discovererText, discoverySiteText, discoveryDateText, namedAfterText,
              observationArcText, orbitalEccentricityText, orbitalPeriodText, orbitalSpeedText, dimensionText,
              meanRadiusText, massText, meanDensityText, rotationPeriodText, temperatureText, spectralTypeText,
              absoluteMagnitudeText);
}

void CometOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
    SetText(discovererText, r->discoverer);
    SetText(discoveryDateText, r->discoveryDate);
    SetText(typeText, r->type);
    SetText(colorText, r->color);
    SetText(peakMagnitudetext, r->peakMagnitude);
    SetText(daysVisibleText, r->daysVisible);
    SetText(nucleusMeandiameterText, r->nucleusMeanDiameter);
    SetText(orbitalPeriodText, r->orbitalPeriod);
    SetText(aphelionText, r->aphelion);
    SetText(perihelionText, r->perihelion);
    SetText(semimajorAxistext, r->semimajorAxis);
    SetText(lastPerihelionText, r->lastPerihelion);
    SetText(nextPerihelionText, r->nextPerihelion);
}
void CometOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, discovererText, discoveryDateText, typeText, colorText, peakMagnitudetext,
              daysVisibleText, nucleusMeandiameterText, orbitalPeriodText, aphelionText, perihelionText,
              semimajorAxistext, lastPerihelionText, nextPerihelionText);
}

void ExoplanetOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
}
void ExoplanetOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, discovererText);
}

void GalaxyOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
    SetText(discovererText, r->discoverer);
    SetText(discoveryDateText, r->discoveryDate);
    SetText(typeText, r->type);
    SetText(constellationText, r->constellation);
    SetText(numberOfStarsText, r->numberOfStars);
    SetText(apparentMagnitudeText, r->apparentMagnitude);
    SetText(distanceText, r->distance);
}
void GalaxyOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, discovererText, discoveryDateText, typeText, constellationText,
              numberOfStarsText, apparentMagnitudeText, distanceText);
}

void moonsOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(planetNameText, r->objectName);
    SetText(parentPlanetText, r->parentPlanet);
    SetText(discoveryDateText, r->discoveryDate);
    SetText(discovererText, r->discoverer);
    SetText(descriptionText, r->description);
    SetText(meanOrbitalSpeedText, r->meanOrbitalSpeed);
    SetText(meanOrbitRadiusText, r->meanOrbitRadius);
    SetText(eccentricityText, r->eccentricity);
    SetText(orbitalPeriodText, r->orbitalPeriod);
    SetText(orbitSize, r->orbitSize);
    SetText(meanRadiusText, r->equatorialRadius);
    SetText(surfaceAreaText, r->surfaceArea);
    SetText(volumetext, r->volume);
    SetText(massText, r->mass);
    SetText(surfaceGravityText, r->surfaceGravity);
    SetText(tiltText, r->tilt);
    SetText(meanDensityText, r->density);
}
void moonsOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, planetNameText, parentPlanetText, discoveryDateText, discovererText, descriptionText,
              meanOrbitalSpeedText, meanOrbitRadiusText, eccentricityText, orbitalPeriodText, orbitSize,
              meanRadiusText, surfaceAreaText, volumetext, massText, surfaceGravityText, tiltText, meanDensityText,
              inclinationText);
}

void SatelliteOverlay::SetData() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
    SetText(massText, r->spacecraftMass);
    SetText(powerSourceText, r->spacecraftPowerSource);
    SetText(maxPowerText, r->spacecraftMaxPower);
    SetText(destinationText, r->destination.value_or(""));
    SetText(dimensionsText, r->spacecraftDimensions);
    // Appended to the authored heading of the list.
    if (instrumentsTexts) {
        std::string list;
        for (std::size_t i = 0; i < r->instruments.size(); ++i)
            list += (i ? "\n" : "") + r->instruments[i].instrumentName;
        instrumentsTexts->text += list;
    }
    instruments = r->instruments;
}
void SatelliteOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, massText, powerSourceText, maxPowerText, destinationText, dimensionsText,
              instrumentsTexts);
}

void StarOverlay::Assign() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(constellationText, r->starConstellation);
    SetText(descriptionText, r->description);
    SetText(apparentMagnitudeText, r->apparentMagnitude);
    SetText(spectralTypeText, r->starSpectralType);
    SetText(solarMassText, r->starMass);
    SetText(solarRadiusText, r->starRadius);
    SetText(distanceText, r->starDistance);
    SetText(luminosityText, r->starLuminosity);
    SetText(gravityText, r->starSurfaceGravity);
    SetText(temperatureText, r->starTemperature);
}
void StarOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, constellationText, descriptionText, apparentMagnitudeText, spectralTypeText, solarMassText,
              solarRadiusText, distanceText, luminosityText, gravityText, temperatureText, bayerNameText);
}

void StarsOverlay::SetInfo() {
    const auto* r = scriptableObject.get();
    if (!r) return;
    SetText(nameText, r->objectName);
    SetText(descriptionText, r->description);
    SetText(constellationText, r->starConstellation);
    SetText(spectralTypeText, r->starSpectralType);
    SetText(massText, r->starMass);
    SetText(distanceText, r->starDistance);
    SetText(luminosityText, r->starLuminosity);
    SetText(surfaceGravityText, r->starSurfaceGravity);
    SetText(temperatureText, r->starTemperature);
    SetText(metallicityText, r->starMetallicity);
}
void StarsOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("scriptableObject", NameOf(scriptableObject));
    SL_FIELDS(in, nameText, descriptionText, constellationText, spectralTypeText, massText, distanceText,
              luminosityText, surfaceGravityText, temperatureText, metallicityText);
}

} // namespace starlume
