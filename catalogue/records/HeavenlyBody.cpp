#include "catalogue/records/HeavenlyBody.h"

#include <cmath>

namespace starlume {

void SO_HeavenlyBody_Details::CalculateStats(SO_HeavenlyBody_Details& record) {
    if (record.statsSet) return;
    const float a = record.semiMajorAxis;
    const float c = a - record.perihelionDistance; // centre-to-focus distance
    record.semiMinorAxis = std::sqrt(std::fabs(c * c - a * a));
    record.orbitCenter = Vector3{c, 0, 0};
    record.rotationSpeed = record.rotationPeriod != 0 ? 1.0f / record.rotationPeriod : 0.0f;
    record.statsSet = true;
}

} // namespace starlume
