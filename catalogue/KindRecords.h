#pragma once
// The records behind each kind of card, one row per kind: the record type its card names, and the
// facts its stats panel and its fact page show, each a {slot, record field} pair in the order the
// panel lists them. Card mode builds and fills its panels and pages from these rows; explorer
// pages show the same facts.
#include <memory>
#include <type_traits>
#include <variant>

#include "catalogue/AnyRecord.h"
#include "catalogue/BodyKind.h"
#include "catalogue/RecordText.h"

namespace starlume {

template <BodyKind K> struct KindRecord;

template <> struct KindRecord<BodyKind::Planet> { using Record = PlanetsScriptableObject; };

// The Sun card names the Sun's body record, which must be a star's.
template <> struct KindRecord<BodyKind::Sun> {
    using Record = SO_HeavenlyBody_Details;
    static bool Accepts(const Record& record) { return record.type == HeavenlyObjectType::STAR; }
};

template <> struct KindRecord<BodyKind::Moon> {
    using Record = MoonScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"PlanetText", &R::parentPlanet},
        {"OrbitSizeText", {&R::orbitSize, " km"}},
        {"EquatorialRadiusText", {&R::equatorialRadius, " km"}},
        {"OrbitVelocityText", {&R::meanOrbitalSpeed, " km/h"}},
        {"EquatorialCircumferenceText", {&R::equatorialCircumference, " km"}},
        {"SurfaceAreaText", {&R::surfaceArea, " "}},
        {"SurfaceGravityText", {&R::surfaceGravity, " "}},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"ParentPlanetText", &R::parentPlanet},
        {"DiscoveryDateText", &R::discoveryDate},
        {"DiscovererText", &R::discoverer},
        {"DescriptionText", &R::description},
        {"MeanOrbitalSpeedText", &R::meanOrbitalSpeed},
        {"MeanOrbitRadiusText", &R::meanOrbitRadius},
        {"EccentricityText", &R::eccentricity},
        {"OrbitalPeriodText", &R::orbitalPeriod},
        {"OrbitSize", &R::orbitSize},
        {"MeanRadiusText", &R::equatorialRadius},
        {"SurfaceAreaText", &R::surfaceArea},
        {"VolumeText", &R::volume},
        {"MassText", &R::mass},
        {"SurfaceGravityText", &R::surfaceGravity},
        {"TiltText", &R::tilt},
        {"MeanDensityText", &R::density},
    };
};

template <> struct KindRecord<BodyKind::Probe> {
    using Record = SatelliteScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"MassText", &R::spacecraftMass},
        {"PowerSourceText", &R::spacecraftPowerSource},
        {"MaxPower", &R::spacecraftMaxPower},
        {"DestinationText", &R::destination},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
        {"MassText", &R::spacecraftMass},
        {"PowerSourceText", &R::spacecraftPowerSource},
        {"MaxPowerText", &R::spacecraftMaxPower},
        {"DestinationText", &R::destination},
        {"DimensionsText", &R::spacecraftDimensions},
    };
};

template <> struct KindRecord<BodyKind::Star> {
    using Record = StarScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"ConstellationText", &R::starConstellation},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"ConstellationText", &R::starConstellation},
        {"DescriptionText", &R::description},
        {"ApparentMagnitudeText", &R::apparentMagnitude},
        {"SpectralTypeText", &R::starSpectralType},
        {"SolarMassText", &R::starMass},
        {"SolarRadiusText", &R::starRadius},
        {"DistanceText", &R::starDistance},
        {"LuminosityText", &R::starLuminosity},
        {"GravityText", &R::starSurfaceGravity},
        {"TemperatureText", &R::starTemperature},
    };
    // The page of the stars explorer.
    static constexpr Fact<R> kExplorerPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
        {"ConstellationText", &R::starConstellation},
        {"SpectralTypeText", &R::starSpectralType},
        {"MassText", &R::starMass},
        {"DistanceText", &R::starDistance},
        {"LuminosityText", &R::starLuminosity},
        {"SurfaceGravityText", &R::starSurfaceGravity},
        {"TemperatureText", &R::starTemperature},
        {"MetallicityText", &R::starMetallicity},
    };
};

template <> struct KindRecord<BodyKind::Exoplanet> {
    using Record = ExoplanetsScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"ConstellationText", &R::constellation},
        {"MassText", &R::mass},
        {"RadiusText", &R::radius},
        {"DistanceText", &R::distanceFormEarth},
        {"ParentStarText", &R::parentStar},
        {"EarthSimilarityIndexText", &R::earthsimilarityIndex},
        {"OrbitalPeriodText", &R::orbitalPeriod},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
    };
};

template <> struct KindRecord<BodyKind::Galaxy> {
    using Record = GalaxiesScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"ConstellationText", &R::constellation},
        {"TypeText", &R::type},
        {"NumberOfStarsText", &R::numberOfStars},
        {"ApparentMagnitudeText", &R::apparentMagnitude},
        {"DistanceText", &R::distance},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
        {"DiscovererText", &R::discoverer},
        {"DiscoveryDateText", &R::discoveryDate},
        {"TypeText", &R::type},
        {"ConstellationText", &R::constellation},
        {"NumberOfStarsText", &R::numberOfStars},
        {"ApparentMagnitudeText", &R::apparentMagnitude},
        {"DistanceText", &R::distance},
    };
};

template <> struct KindRecord<BodyKind::Comet> {
    using Record = CometsScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},      {"DiscovererText", &R::discoverer},
        {"DiscoveryDateText", &R::discoveryDate}, {"NucleusMeanDiameterText", &R::nucleusMeanDiameter},
        {"OrbitalPeriodText", &R::orbitalPeriod}, {"PerihelionText", &R::perihelion},
        {"AphelionText", &R::aphelion},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
        {"DiscovererText", &R::discoverer},
        {"DiscoveryDateText", &R::discoveryDate},
        {"TypeText", &R::type},
        {"ColorText", &R::color},
        {"PeakMagnitudeText", &R::peakMagnitude},
        {"DaysVisibleText", &R::daysVisible},
        {"NucleusMeanDiameterText", &R::nucleusMeanDiameter},
        {"OrbitalPeriodText", &R::orbitalPeriod},
        {"AphelionText", &R::aphelion},
        {"PerihelionText", &R::perihelion},
        {"SemimajorAxisText", &R::semimajorAxis},
        {"LastPerihelionText", &R::lastPerihelion},
        {"NextPerihelionText", &R::nextPerihelion},
    };
};

template <> struct KindRecord<BodyKind::Asteroid> {
    using Record = AsteroidsScriptableObject;
    using R = Record;
    static constexpr Fact<R> kCardFacts[] = {
        {"NameText", Upper(&R::objectName)},
        {"ObservationArcText", &R::observationArc},
        {"OrbitalEccentricityText", &R::orbitalEccentricity},
        {"OrbitalPeriodText", &R::orbitalPeriod},
        {"OrbitalSpeedText", &R::orbitalSpeed},
        {"DimensionText", &R::dimension},
        {"MassText", &R::mass},
        {"MeanDensityText", &R::meanDensity},
    };
    static constexpr Fact<R> kPageFacts[] = {
        {"NameText", &R::objectName},
        {"DescriptionText", &R::description},
        {"DiscovererText", &R::discoverer},
        {"DiscoverySiteText", &R::discoverySite},
        {"DiscoveryDateText", &R::discoveryDate},
        {"NamedAfterText", &R::namedAfter},
        {"ObservationArcText", &R::observationArc},
        {"OrbitalEccentricityText", &R::orbitalEccentricity},
        {"OrbitalPeriodText", &R::orbitalPeriod},
        {"OrbitalSpeedText", &R::orbitalSpeed},
        {"DimensionText", &R::dimension},
        {"MeanRadiusText", &R::meanRadius},
        {"MassText", &R::mass},
        {"MeanDensityText", &R::meanDensity},
        {"RotationPeriodText", &R::rotationPeriod},
        {"TemperatureText", &R::temperature},
        {"SpectralTypeText", &R::spectralType},
        {"AbsoluteMagnitudeText", &R::absoluteMagnitude},
    };
};

template <BodyKind K> using RecordOf = typename KindRecord<K>::Record;

// The record of kind K behind a card, or null when the card's file held none of that kind.
template <BodyKind K> std::shared_ptr<const RecordOf<K>> KindRecordIn(const AnyRecord* any) {
    using Record = RecordOf<K>;
    if (!any) return nullptr;
    std::shared_ptr<const Record> record;
    if constexpr (std::is_same_v<Record, SO_HeavenlyBody_Details>) {
        if (auto* r = std::get_if<std::shared_ptr<Record>>(any)) record = *r;
    } else if (auto* r = std::get_if<std::shared_ptr<const Record>>(any)) {
        record = *r;
    }
    if constexpr (requires(const Record& r) { KindRecord<K>::Accepts(r); })
        if (record && !KindRecord<K>::Accepts(*record)) return nullptr;
    return record;
}

// Whether a loaded record is one a card of the kind may name.
bool IsRecordOfKind(const AnyRecord& record, BodyKind kind);

} // namespace starlume
