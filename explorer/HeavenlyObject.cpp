#include "explorer/HeavenlyObject.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"

namespace starlume {

void HeavenlyObject::FixedUpdate() {
    const float degrees = rotSpd * rotSpdMultiplier * sl::World::Get().time.deltaTime * 0.125f;
    for (const auto& model : {mesh_normal, mesh_structure, mesh_crust})
        if (sl::Transform* t = model.get()) t->Rotate({0, degrees, 0});
}

void HeavenlyObject::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, sunRelativeSize, defaultValue, rotSpd, rotSpdMultiplier, revSpdModifier, speedPercent, mesh_normal,
              mesh_xray, mesh_structure, mesh_crust, orbitLineColorNormal, orbitLineColorXray, cc);
}

} // namespace starlume
