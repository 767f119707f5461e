#pragma once
// One loaded record of any kind. Body records are shared mutable (the orbit calculator fills
// their derived fields); every other record is shared read-only.
#include <memory>
#include <string_view>
#include <variant>

#include "catalogue/records/FactRecords.h"
#include "catalogue/records/HeavenlyBody.h"
#include "catalogue/records/ListRecords.h"

namespace starlume {

using AnyRecord =
    std::variant<std::shared_ptr<SO_HeavenlyBody_Details>, std::shared_ptr<const PlanetsScriptableObject>,
                 std::shared_ptr<const MoonScriptableObject>, std::shared_ptr<const SatelliteScriptableObject>,
                 std::shared_ptr<const StarScriptableObject>, std::shared_ptr<const ExoplanetsScriptableObject>,
                 std::shared_ptr<const GalaxiesScriptableObject>, std::shared_ptr<const CometsScriptableObject>,
                 std::shared_ptr<const AsteroidsScriptableObject>, std::shared_ptr<const Data_Moons>,
                 std::shared_ptr<const Data_Satellites>, std::shared_ptr<const Data_Stars>,
                 std::shared_ptr<const Data_Asteroids>, std::shared_ptr<const Planets>>;

// The objectName of a body or fact record; empty for the lists.
std::string_view ObjectNameOf(const AnyRecord& record);

} // namespace starlume
