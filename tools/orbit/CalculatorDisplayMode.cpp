#include "tools/orbit/CalculatorDisplayMode.h"

#include <stdexcept>
#include <utility>

#include "catalogue/BodyCatalogue.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/OrbitCalculatorFragment.h"
#include "catalogue/orbit/SolarSystemBodies.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"

namespace starlume::orbit {

CalculatorDisplayMode::CalculatorDisplayMode(std::filesystem::path assetsFolder)
    : assetsFolder_(std::move(assetsFolder)) {}

std::vector<DisplayBody> CalculatorDisplayMode::placeBodies(const ephemeris::CivilDateTime& date) {
    const BodyCatalogue catalogue = BodyCatalogue::Load(assetsFolder_);
    for (const LoadProblem& problem : catalogue.Problems()) sl::log::Warn("Body records: {}", Describe(problem));
    if (catalogue.HeavenlyBodies().empty())
        throw std::runtime_error("no body records found under " + assetsFolder_.string());

    const HeavenlyBodyList records = InSolarSystemOrder(catalogue.HeavenlyBodies());
    sl::World world;
    sl::Scene& scene = *world.scenes().CreateScene("Orbit");
    const SolarSystemBodies bodies = BuildSolarSystemBodies(scene, records);
    OrbitFragmentConfig config;
    config.sun = bodies.sun;
    config.bodies = bodies.bodies;
    config.records = records;
    OrbitCalculator* calculator = BuildOrbitCalculatorFragment(scene, config);
    world.Frame(0.02f); // the calculator starts and pairs the bodies

    calculator->deviceClock = [date] { return date; };
    calculator->utcOffsetMinutes = [](const LocalDateTime&) { return 0; };
    calculator->ActivateCalculator(true);

    std::vector<DisplayBody> placed;
    for (const auto& body : bodies.bodies) {
        if (!body) continue;
        const sl::Vector3 p = body->position();
        placed.push_back({body->gameObject()->name(), {p.x, p.y, p.z}});
    }
    return placed;
}

} // namespace starlume::orbit
