/*
 * Drives line renderers, either by sliding the texture along a line or by writing its two end
 * points. Each component falls back to the renderer on its own object, and skips its work while
 * something it needs is missing.
 */
#include "explorer/utility/Lines.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/world/World.h"
#include "explorer/utility/TextureScroll.h"

namespace starlume {
namespace {

// Stores what it finds in the caller's field, so the lookup is repeated only while that field is
// empty. The result may be null.
sl::LineRenderer* OwnLine(sl::Ref<sl::LineRenderer>& lr, sl::Component& owner) {
    if (!lr) lr = sl::Ref<sl::LineRenderer>(owner.GetComponent<sl::LineRenderer>());
    return lr.get();
}

void TwoPoints(sl::LineRenderer& line, sl::Vector3 a, sl::Vector3 b) {
    line.SetPositionCount(2);
    line.SetPosition(0, a);
    line.SetPosition(1, b);
}

} // namespace

void DottedLine::Start() { OwnLine(lr, *this); }

void DottedLine::Update() {
    // At speed 3, a 0.02 s frame takes 0.95 to 1.01, which wraps to 0.01.
    x = WrapOffset(x + sl::World::Get().time.deltaTime * offsetSpeed);
    if (sl::Material* m = lr ? lr->sharedMaterial() : nullptr) m->SetTextureOffset("_MainTex", {x, 0});
}

void DottedLine::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, offsetSpeed, x, lr);
}

void DottedLines::FixedUpdate() {
    if (sl::LineRenderer* line = OwnLine(lr, *this); line && point1 && point2)
        TwoPoints(*line, point1->position(), point2->position());
}

void DottedLines::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, point1, point2, lr);
}

void AnimateLinerenderer::Start() {
    // The positions are copied once, so later moves of either object don't reach the line.
    if (sl::LineRenderer* line = OwnLine(lr, *this); line && pointA && pointB)
        TwoPoints(*line, pointA->localPosition(), pointB->localPosition());
}

void AnimateLinerenderer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, pointA, pointB, lr);
}

} // namespace starlume
