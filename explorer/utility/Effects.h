#pragma once
// Small effects. CameraShake: while isShaking, the object jitters about where it was created by
// up to shakeAmt. MaterialFader: its material's colour and emission fade out at 0.7 of full
// opacity a second, never below 0. InstrumentPointerscript: while enabled, its cone bobs between
// -0.15 and -0.18 below it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace starlume {

class CameraShake : public sl::Behaviour {
    SL_COMPONENT(CameraShake, sl::Behaviour)
public:
    float shakeDuration = 0, shakeAmt = 0.7f;
    bool isShaking = false;
    sl::Vector3 origPos;
    void Awake() override { origPos = transform()->position(); }
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

class MaterialFader : public sl::Behaviour {
    SL_COMPONENT(MaterialFader, sl::Behaviour)
public:
    static constexpr float kFadePerSecond = 0.7f;
    sl::Material* mat = nullptr; // its renderer's material, taken at start
    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

class InstrumentPointerscript : public sl::Behaviour {
    SL_COMPONENT(InstrumentPointerscript, sl::Behaviour)
public:
    sl::Ref<sl::Transform> coneObject;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
