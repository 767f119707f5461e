#pragma once
// The lookups scenes make against records they hold.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/records/HeavenlyBody.h"
#include "catalogue/records/ListRecords.h"

namespace starlume {

using HeavenlyBodyList = std::vector<std::shared_ptr<SO_HeavenlyBody_Details>>;

// Orbit calculator pairing: the type's name lower-cased equals the scene tag lower-cased and
// objectName equals the scene object's name exactly. The last match wins.
std::shared_ptr<SO_HeavenlyBody_Details> FindByTagAndName(const HeavenlyBodyList& records, std::string_view tag,
                                                          std::string_view name);

// Explorer details: the first record whose objectName equals the first space-separated word of
// the selected body's name ("Earth INNER_CORE" -> "Earth").
std::shared_ptr<SO_HeavenlyBody_Details> FindExplorerDetails(const HeavenlyBodyList& records,
                                                             std::string_view bodyName);

// The first interior layer whose Part name equals layerName, both compared in capitals.
const ObjectPart* FindInteriorLayer(const SO_HeavenlyBody_Details& record, std::string_view layerName);

// Explorer lists: the first element whose name contains objectName (ordinal, case-sensitive).
const Data_Moons::MoonData* FindMoonData(const Data_Moons& list, std::string_view objectName);
const Data_Satellites::SatelliteData* FindSatelliteData(const Data_Satellites& list, std::string_view objectName);
const Data_Stars::StarData* FindStarData(const Data_Stars& list, std::string_view objectName);
const Data_Asteroids::AsteroidData* FindAsteroidData(const Data_Asteroids& list, std::string_view objectName);

// The satellites explorer's dimensions: the first element whose name equals objectName exactly.
const std::array<float, 3>* FindSatelliteDimensions(const Data_Satellites& list, std::string_view objectName);

} // namespace starlume
