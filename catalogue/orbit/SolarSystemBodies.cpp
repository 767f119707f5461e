#include "catalogue/orbit/SolarSystemBodies.h"

#include <algorithm>

#include "catalogue/ephemeris/ScenePlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace starlume {

namespace {

float ModelScale(HeavenlyObjectType type) {
    switch (type) {
    case HeavenlyObjectType::STAR: return 2.0f;
    case HeavenlyObjectType::PLANET: return 0.6f;
    case HeavenlyObjectType::MOON: return 0.25f;
    case HeavenlyObjectType::COMET: return 0.3f;
    }
    return 1.0f;
}

} // namespace

const char* SceneTagOf(HeavenlyObjectType type) {
    switch (type) {
    case HeavenlyObjectType::STAR: return "Star";
    case HeavenlyObjectType::PLANET: return "Planet";
    case HeavenlyObjectType::MOON: return "Moon";
    case HeavenlyObjectType::COMET: return "Comet";
    }
    return "Untagged";
}

HeavenlyBodyList InSolarSystemOrder(HeavenlyBodyList records) {
    std::erase(records, nullptr);
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        if (a->type != b->type) return a->type < b->type;
        return a->semiMajorAxis < b->semiMajorAxis;
    });
    return records;
}

SolarSystemBodies BuildSolarSystemBodies(sl::Scene& scene, const HeavenlyBodyList& records, sl::Transform* parent) {
    SolarSystemBodies built;
    std::vector<sl::Transform*> created;
    for (const auto& record : records) {
        if (!record) continue;
        sl::GameObject* body = sl::GameObject::CreateIn(scene, record->objectName, parent);
        body->SetTag(SceneTagOf(record->type));
        body->AddComponent<sl::MeshRenderer>()->mesh = "sphere";
        const float scale = ModelScale(record->type);
        body->transform()->SetLocalScale({scale, scale, scale});
        if (record->type == HeavenlyObjectType::PLANET || record->type == HeavenlyObjectType::COMET)
            body->AddComponent<sl::TrailRenderer>();
        if (record->type != HeavenlyObjectType::STAR) body->transform()->SetPosition({record->semiMajorAxis, 0, 0});
        else if (!built.sun) built.sun = sl::Ref<sl::Transform>(body->transform());
        created.push_back(body->transform());
        built.bodies.emplace_back(body->transform());
    }
    // Satellites beside their parent, once every parent stands in place.
    for (std::size_t i = 0, r = 0; r < records.size(); ++r) {
        const auto& record = records[r];
        if (!record) continue;
        sl::Transform* body = created[i++];
        if (!record->satelliteOf) continue;
        sl::Transform* parentBody = nullptr;
        for (sl::Transform* candidate : created)
            if (candidate->gameObject()->name() == record->satelliteOf->objectName) parentBody = candidate;
        if (parentBody)
            body->SetPosition(parentBody->position() +
                              sl::Vector3{static_cast<float>(ephemeris::kMoonSceneDistance), 0, 0});
    }
    return built;
}

} // namespace starlume
