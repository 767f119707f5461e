#pragma once
// The orbit calculator's part of the solar-system explorer scene: the calculator object with its
// canvas of panels ("Preface" with the date and time lines, the speed slider, the comets toggle
// and the buttons; "Calendar" with the month title, the year row and the day grid; "Time Panel"
// with the hour and minute read-outs and their step buttons).
#include <memory>
#include <vector>

#include "catalogue/Lookups.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sl {
class Scene;
class Transform;
} // namespace sl

namespace starlume {

class OrbitCalculator;

struct OrbitFragmentConfig {
    sl::Ref<sl::Transform> sun;
    std::vector<sl::Ref<sl::Transform>> bodies;
    HeavenlyBodyList records;
    bool realistic = false;
    int weekRows = 6;
    float slowestSpeed = -120; // simulated minutes per frame at the slider's ends
    float fastestSpeed = 120;
    sl::Color currentDayFocusColor = sl::Color::Yellow();
    sl::Color dayFocusColor = sl::Color::White();
    sl::Color dayUnfocusedColor = sl::Color::Gray();
    sl::Color yearFocusColor = sl::Color::Yellow();
    sl::Color yearUnfocusedColor = sl::Color::Gray();
};

// Builds the fragment as a root object "Orbit Calculator" (or under `parent`). Its panels start
// hidden, as the calculator starts switched off.
OrbitCalculator* BuildOrbitCalculatorFragment(sl::Scene& scene, const OrbitFragmentConfig& config,
                                              sl::Transform* parent = nullptr);

} // namespace starlume
