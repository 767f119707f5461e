#include "ar/cutaway/InteriorLineRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void InteriorLineRenderer::Start() {
    lr = GetComponent<sl::LineRenderer>();
    ChangePos(chosen_);
}

void InteriorLineRenderer::ChangePos(int index) {
    chosen_ = index;
    LateUpdate();
}

void InteriorLineRenderer::LateUpdate() {
    sl::LineRenderer* line = lr.get();
    if (!line) return;
    const auto i = static_cast<std::size_t>(chosen_);
    sl::Transform* a = chosen_ >= 0 && i < pointA.size() ? pointA[i].get() : nullptr;
    sl::Transform* b = chosen_ >= 0 && i < pointB.size() ? pointB[i].get() : nullptr;
    if (!a || !b) {
        line->SetPositionCount(0); // "none", or a layer without a pointer: no line
        return;
    }
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, a->position());
    line->SetPosition(1, b->position());
}

void InteriorLineRenderer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, lr, pointA, pointB);
}

} // namespace starlume
