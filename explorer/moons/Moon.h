#pragma once
// One moon model of the moons explorer. The object is named after the moon: the name is the key
// into the moon texts and the title shown. Its turning centre is child 2 for the moons of Mars
// and child 0 for all others.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

// The planets that have moon groups, in the order of the scene's groups.
enum class MoonPlanet : std::int32_t {
    Mars = 0,
    Earth = 1,
    Jupiter = 2,
    Saturn = 3,
    Uranus = 4,
    Neptune = 5,
    Pluto = 6
};

inline const char* MoonPlanetName(MoonPlanet p) {
    constexpr const char* kNames[] = {"Mars", "Earth", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    const auto i = static_cast<int>(p);
    return i >= 0 && i < 7 ? kNames[i] : "";
}

class Moon : public sl::Behaviour {
    SL_COMPONENT(Moon, sl::Behaviour)
public:
    int index = 0; // among its siblings, taken when created
    sl::Ref<sl::Transform> cameraPos;
    sl::AudioClipPtr m_audioClip;
    MoonPlanet planet = MoonPlanet::Earth;

    void Awake() override { index = transform()->GetSiblingIndex(); }

    sl::Transform* TurningCentre() const {
        const int child = planet == MoonPlanet::Mars ? 2 : 0;
        return transform()->childCount() > child ? transform()->GetChild(child) : transform();
    }

    void Inspect(sl::Inspector& in) override {
        Base::Inspect(in);
        SL_FIELDS(in, index, cameraPos, planet);
        in.Value("audioClip_vo", m_audioClip ? m_audioClip->name : std::string()); // read only
    }
};

} // namespace starlume
