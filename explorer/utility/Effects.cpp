/*
 * Holds three independent effects: a position shake, a material fade and a bobbing pointer. The
 * first two work frame by frame in Update, while the pointer leaves its motion to a tween that
 * lives from OnEnable to OnDisable.
 */
#include "explorer/utility/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"

namespace starlume {

void CameraShake::Update() {
    if (!isShaking) return;
    sl::Random& random = sl::Random::Shared();
    sl::Vector3 p;
    // Draws from the surrounding cube until a point falls inside the sphere, which spreads the
    // points evenly; roughly half the draws are kept.
    do { // a point inside the unit sphere
        p = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    } while (p.SqrMagnitude() > 1);
    // Measured from origPos, not the current position, so the offsets do not add up to a drift.
    // origPos has to be set before isShaking.
    transform()->SetPosition(origPos + p * shakeAmt);
}

void CameraShake::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, shakeDuration, shakeAmt, isShaking, origPos);
}

void MaterialFader::Start() {
    if (auto* r = GetComponent<sl::Renderer>()) mat = r->material();
}

void MaterialFader::Update() {
    if (!mat) return;
    sl::Color c = mat->GetColor("_Color");
    // Once the alpha reaches 0 the material is no longer written.
    if (c.a <= 0) return;
    c.a = std::max(c.a - kFadePerSecond * sl::World::Get().time.deltaTime, 0.f);
    mat->SetColor("_Color", c);
    mat->SetColor("_EmissionColor", c);
}

void MaterialFader::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("alpha", mat ? mat->GetColor("_Color").a : 0.f); // read only
}

void InstrumentPointerscript::OnEnable() {
    sl::Transform* cone = coneObject.get();
    if (!cone) return;
    // Put back first, so each enabling bobs between the same heights, -0.15 and -0.18.
    cone->SetLocalPosition({0, -0.15f, 0});
    sl::tween::LocalMoveY(cone, -0.18f, 0.8f)->SetEase(sl::Ease::Linear)->SetLoops(-1, sl::LoopType::Yoyo);
}

void InstrumentPointerscript::OnDisable() {
    // The tween loops without end, so it has to be stopped here.
    if (coneObject) sl::tween::Kill(coneObject.get());
}

void InstrumentPointerscript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, coneObject);
}

} // namespace starlume
