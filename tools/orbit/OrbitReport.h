#pragma once

#include <string>
#include <vector>

#include "catalogue/ephemeris/SolarSystemSnapshot.h"
#include "tools/orbit/DisplayModeProvider.h"

namespace starlume::orbit {

// {"date", "mode": "realistic", "bodies": [{"name", "centre", "lon", "lat", "r", "scene"}]}:
// lon and lat in degrees (J2000 ecliptic), r in AU; the Moon also carries "distance_km".
std::string realisticJson(const std::string& isoDate, const std::vector<ephemeris::BodyPlacement>& bodies);
std::string realisticTable(const std::string& isoDate, const std::vector<ephemeris::BodyPlacement>& bodies);

// {"date", "mode": "display", "bodies": [{"name", "scene"}]}
std::string displayJson(const std::string& isoDate, const std::vector<DisplayBody>& bodies);
std::string displayTable(const std::string& isoDate, const std::vector<DisplayBody>& bodies);

} // namespace starlume::orbit
