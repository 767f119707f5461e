#pragma once
// Where the card datasets live: the read-only packaged copy and the writable copy the tracking
// kit loads.
#include <array>
#include <filesystem>
#include <string_view>

namespace starlume::content {

inline constexpr std::array<std::string_view, 2> kCardDatasetFiles{"00_DIDA.dat", "00_DIDA.xml"};
inline constexpr std::array<std::string_view, 4> kExpansionDatasetFiles{
    "Kappel_SolarSystem_Planets.dat", "Kappel_SolarSystem_Planets.xml", "Kappel_SolarSystem_Moons.dat",
    "Kappel_SolarSystem_Moons.xml"};

// The dataset folder name of the kit, inside both the assets and the data folder.
inline constexpr std::string_view kDatasetFolderName = "datasets";
// The kit's older dataset folder, used by the expansion-file start.
inline constexpr std::string_view kLegacyDatasetFolderName = "QCAR";

// The build's generated dataset folder when it holds the card dataset, else <assets>/datasets.
std::filesystem::path PackagedDatasetFolder();
// <data folder>/datasets.
std::filesystem::path WritableDatasetFolder();

} // namespace starlume::content
