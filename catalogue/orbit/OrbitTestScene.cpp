#include "catalogue/orbit/OrbitTestScene.h"

#include "catalogue/BodyCatalogue.h"
#include "catalogue/orbit/OrbitCalculatorFragment.h"
#include "catalogue/orbit/SolarSystemBodies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume {

const HeavenlyBodyList& ContentBodyRecords() {
    static const HeavenlyBodyList records = [] {
        const BodyCatalogue catalogue = BodyCatalogue::Load(sl::Folders::AssetsFolder());
        for (const LoadProblem& problem : catalogue.Problems()) sl::log::Warn("Body records: {}", Describe(problem));
        return catalogue.HeavenlyBodies();
    }();
    return records;
}

void BuildOrbitTestScene(sl::Scene& scene) {
    sl::GameObject* camera = sl::GameObject::CreateIn(scene, "Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<sl::Camera>();
    camera->transform()->SetPosition({0, 60, -60});
    camera->transform()->LookAt(sl::Vector3::Zero());
    sl::GameObject::CreateIn(scene, "Sun Light")->AddComponent<sl::Light>();

    const HeavenlyBodyList records = InSolarSystemOrder(ContentBodyRecords());
    sl::GameObject* system = sl::GameObject::CreateIn(scene, "Solar System");
    const SolarSystemBodies bodies = BuildSolarSystemBodies(scene, records, system->transform());
    OrbitFragmentConfig config;
    config.sun = bodies.sun;
    config.bodies = bodies.bodies;
    config.records = records;
    BuildOrbitCalculatorFragment(scene, config);
}

} // namespace starlume
