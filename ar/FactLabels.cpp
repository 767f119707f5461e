#include "ar/FactLabels.h"

#include <optional>

namespace starlume {
namespace {

struct LabelRow {
    std::optional<BodyKind> kind; // none: every kind
    std::string_view slot, label;
};

// Kinds' own rows first: the first row that fits wins.
constexpr LabelRow kLabels[] = {
    {BodyKind::Moon, "MeanOrbitalSpeedText", "Mean orbital speed (km/h)"},
    {BodyKind::Moon, "OrbitSize", "Orbit size (km)"},
    {BodyKind::Moon, "MeanRadiusText", "Radius (km)"},
    {BodyKind::Moon, "PlanetText", "Planet"},
    {BodyKind::Galaxy, "TypeText", "Kind of galaxy"},
    {BodyKind::Comet, "TypeText", "Kind of comet"},
    {BodyKind::Star, "MassText", "Mass (Suns)"},
    {std::nullopt, "ParentPlanetText", "Planet"},
    {std::nullopt, "PlanetText", "Planet"},
    {std::nullopt, "DiscoveryDateText", "Discovered"},
    {std::nullopt, "DiscovererText", "Discovered by"},
    {std::nullopt, "DiscoverySiteText", "Discovered at"},
    {std::nullopt, "NamedAfterText", "Named after"},
    {std::nullopt, "MeanOrbitalSpeedText", "Mean orbital speed"},
    {std::nullopt, "MeanOrbitRadiusText", "Mean orbit radius"},
    {std::nullopt, "EccentricityText", "Orbital eccentricity"},
    {std::nullopt, "OrbitalEccentricityText", "Orbital eccentricity"},
    {std::nullopt, "OrbitalPeriodText", "Orbital period"},
    {std::nullopt, "OrbitalSpeedText", "Orbital speed"},
    {std::nullopt, "OrbitSize", "Orbit size"},
    {std::nullopt, "OrbitSizeText", "Orbit size"},
    {std::nullopt, "OrbitVelocityText", "Orbital speed"},
    {std::nullopt, "EquatorialRadiusText", "Equatorial radius"},
    {std::nullopt, "EquatorialCircumferenceText", "Circumference"},
    {std::nullopt, "MeanRadiusText", "Mean radius"},
    {std::nullopt, "RadiusText", "Radius"},
    {std::nullopt, "SolarRadiusText", "Radius (Suns)"},
    {std::nullopt, "SolarMassText", "Mass (Suns)"},
    {std::nullopt, "SurfaceAreaText", "Surface area"},
    {std::nullopt, "VolumeText", "Volume"},
    {std::nullopt, "MassText", "Mass"},
    {std::nullopt, "SurfaceGravityText", "Surface gravity"},
    {std::nullopt, "GravityText", "Surface gravity"},
    {std::nullopt, "TiltText", "Axial tilt"},
    {std::nullopt, "MeanDensityText", "Mean density"},
    {std::nullopt, "PowerSourceText", "Power source"},
    {std::nullopt, "MaxPower", "Maximum power"},
    {std::nullopt, "MaxPowerText", "Maximum power"},
    {std::nullopt, "DestinationText", "Destination"},
    {std::nullopt, "DimensionsText", "Size"},
    {std::nullopt, "DimensionText", "Size"},
    {std::nullopt, "ConstellationText", "Constellation"},
    {std::nullopt, "ApparentMagnitudeText", "Apparent magnitude"},
    {std::nullopt, "AbsoluteMagnitudeText", "Absolute magnitude"},
    {std::nullopt, "PeakMagnitudeText", "Brightest magnitude"},
    {std::nullopt, "SpectralTypeText", "Spectral type"},
    {std::nullopt, "DistanceText", "Distance"},
    {std::nullopt, "LuminosityText", "Luminosity (Suns)"},
    {std::nullopt, "TemperatureText", "Temperature"},
    {std::nullopt, "MetallicityText", "Metallicity"},
    {std::nullopt, "ParentStarText", "Star"},
    {std::nullopt, "EarthSimilarityIndexText", "Earth similarity"},
    {std::nullopt, "TypeText", "Kind"},
    {std::nullopt, "NumberOfStarsText", "Stars"},
    {std::nullopt, "ColorText", "Colour"},
    {std::nullopt, "DaysVisibleText", "Days visible"},
    {std::nullopt, "NucleusMeanDiameterText", "Nucleus diameter"},
    {std::nullopt, "AphelionText", "Farthest from the Sun"},
    {std::nullopt, "PerihelionText", "Closest to the Sun"},
    {std::nullopt, "SemimajorAxisText", "Semi-major axis"},
    {std::nullopt, "LastPerihelionText", "Last closest pass"},
    {std::nullopt, "NextPerihelionText", "Next closest pass"},
    {std::nullopt, "ObservationArcText", "Observed for"},
    {std::nullopt, "RotationPeriodText", "Day length"},
};

} // namespace

std::string_view FactLabel(BodyKind kind, std::string_view slot) {
    for (const LabelRow& row : kLabels)
        if (row.slot == slot && (!row.kind || *row.kind == kind)) return row.label;
    return slot;
}

} // namespace starlume
