// The camera controller's Sun, whose look changes with the camera's distance, the distant Sun's
// flare, and the planets' places on the orbit calculator's orbits in the orbit view.
#include <algorithm>
#include <cmath>

#include "catalogue/orbit/CalendarMath.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"

namespace starlume {
namespace {

// The Sun's look by the camera's distance from it: the atmosphere's radius and colour, and the
// start colours of its four particle systems (the last one blends toward a fifth).
struct SunLook {
    float fromDistance;
    float r0;
    const char* atmosphere;
    const char* particles[5];
};
constexpr SunLook kSunLooks[] = {
    {0, 0, "9C1E00FF", {"FF250051", "FF2500A7", "9E0F01A7", "FF05005F", "FF2A065F"}},
    {150, 0, "FF3100FF", {"FF250051", "FF2500A7", "9E0F01A7", "FF05005F", "FF2A065F"}},
    {195, 0.5f, "FF8B00FF", {"FF250051", "E9981FA7", "F0791EA7", "F9AF114A", "FFA5063F"}},
    {260, 1, "C9C900FF", {"FF250051", "E9981FA7", "F0791EA7", "F9AF114A", "FFA5063F"}},
};
constexpr float kParticlesStop = 260;
constexpr float kFlareDistance = 785;
constexpr float kShellStrength = 0.2f;

// The distant Sun's flare while each planet is focused.
constexpr float kFlareBrightness[] = {2.58f, 1.38f, 1, 0.65f, 0.19f, 0.1f, 0.05f, 0.03f};

void SetActive(sl::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

sl::GameObject* ChildOf(sl::GameObject* go, int index) {
    return go && index < go->transform()->childCount() ? go->transform()->GetChild(index)->gameObject() : nullptr;
}

// Critically damped approach to a target over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace

sl::Color CamController::HexToColor(std::string_view hex) {
    auto byte = [&](std::size_t at) -> float {
        if (at + 2 > hex.size()) return 0;
        unsigned value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            const unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                                   : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                                   : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                          : 0u;
            value = value * 16 + digit;
        }
        return static_cast<float>(value) / 255.f;
    };
    return {byte(0), byte(2), byte(4), byte(6)};
}

void CamController::SetSunBrightness() {
    const int index = PlanetIndex();
    if (sl::LensFlare* flare = flare_sunDistance.get(); flare && index >= 0 && index < kPlanets)
        flare->brightness = kFlareBrightness[index];
}

void CamController::CheckSun() {
    const float dt = sl::World::Get().time.deltaTime;
    const float d = sunDistance;
    const bool info = IsInfoOn();
    const bool xray = toggle_xray && toggle_xray->isOn();
    const bool sunInView = IsSunFocused() || state == 0;
    if (info) {
        sl::GameObject* fxGlow = ChildOf(sun_fx.get(), 1);
        SetActive(sun_atmosphere.get(), renderSunAtmos && !xray && sunInView && (!fxGlow || fxGlow->activeSelf()));
        SetActive(sun_mesh.get(), !xray && sunInView);
        SetActive(sun_fx.get(), !xray && sunInView);
        if (sun) SetActive(ChildOf(sun->gameObject(), 3), xray && sunInView);
        if (flare_sunFocus) SetActive(flare_sunFocus->gameObject(), d > kFlareDistance);
        if (flare_sunDistance)
            SetActive(flare_sunDistance->gameObject(), d > kFlareDistance && !IsSunFocused() && state == 1);
    }
    if (IsSunFocused() && !info) return;
    const SunLook* look = &kSunLooks[0];
    for (const SunLook& row : kSunLooks)
        if (d >= row.fromDistance) look = &row;
    if (sl::MeshRenderer* shell = renderer_sunAtmosphere.get())
        if (sl::Material* m = shell->material()) {
            sunR0_ = SmoothDamp(sunR0_, look->r0, sunSmoothVelocity_.x, 1, dt);
            m->SetFloat("_R0", sunR0_);
            // The shell is drawn additively over the Sun: at a fifth of its colour's strength.
            sl::Color target = HexToColor(look->atmosphere);
            target.a *= kShellStrength;
            m->SetColor("_Color", sl::Color::Lerp(m->GetColor("_Color"), target, 2 * dt));
        }
    for (std::size_t i = 0; i < particles_sunFX.size() && i < 4; ++i) {
        sl::ParticleSystem* ps = particles_sunFX[i].get();
        if (!ps) continue;
        ps->startColor = sl::Color::Lerp(ps->startColor, HexToColor(look->particles[i]), 5 * dt);
        if (i == 3) ps->startColor = sl::Color::Lerp(ps->startColor, HexToColor(look->particles[4]), 2 * dt);
    }
    const bool emit = d < kParticlesStop;
    if (particles_sunFX.size() > 1 && particles_sunFX[1] && particles_sunFX[1]->isPlaying() != emit)
        for (const auto& ps : particles_sunFX)
            if (ps) {
                if (emit) ps->Play();
                else ps->Stop();
            }
}

void CamController::PlaceOrbitingPlanets(float dt) {
    if (isRevolving) moonOffset_ = sl::Quaternion::AngleAxis(100 * dt, sl::Vector3::Up()) * moonOffset_;
    const sl::Vector3 centre = sun ? sun->position() : sl::Vector3::Zero();
    OrbitCalculator* calculator = orbitCalculator.get();
    const bool onCalculator = calculator && calculator->activated;
    if (onCalculator && calculatorEntry_.size() != planets.size()) {
        calculatorEntry_.assign(planets.size(), -1);
        for (std::size_t i = 0; i < planets.size(); ++i)
            for (std::size_t e = 0; e < calculator->heavenlyObjects.size(); ++e)
                if (planets[i] && calculator->heavenlyObjects[e].objectBody == planets[i])
                    calculatorEntry_[i] = static_cast<int>(e);
    }
    const float days = onCalculator ? static_cast<float>(DaysSinceCommonEra(calculator->targetDate)) : 0.f;
    for (std::size_t i = 0; i < planets.size() && i < revolutionAngles.size(); ++i) {
        sl::Transform* planet = planets[i].get();
        if (!planet) continue;
        // On the calculator's orbit at its date, then on round by what the revolution added.
        const int entry = onCalculator && i < calculatorEntry_.size() ? calculatorEntry_[i] : -1;
        sl::Vector3 orbitCentre = centre;
        if (entry >= 0) {
            const OrbitCalculator::HeavenlyObjects& paired =
                calculator->heavenlyObjects[static_cast<std::size_t>(entry)];
            calculator->CalculatePosition(paired, days);
            if (paired.stats) orbitCentre += sl::Vector3{paired.stats->orbitCenter.x, 0, paired.stats->orbitCenter.z};
        } else if (i < alignedPositions.size()) {
            planet->SetPosition(alignedPositions[i]);
        }
        // Round the orbit's own centre, so that the planet stays on the calculator's orbit.
        const sl::Vector3 onOrbit = planet->position();
        planet->SetPosition(orbitCentre + sl::Quaternion::AngleAxis(-revolutionAngles[i], sl::Vector3::Up()) *
                                              (onOrbit - orbitCentre));
    }
}

} // namespace starlume
