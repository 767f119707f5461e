// Relative sizing in single mode: every tracked body is scaled by its radius over the largest
// tracked radius, and each planet panel says how it compares with the largest planet.
#include <cstdio>

#include "ar/GlobalARManager.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/StarsMarkerScript.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {
void ScaleTo(sl::Transform* t, float scale) {
    if (!t) return;
    sl::tween::Kill(t);
    sl::tween::Scale(t, scale, 0.3f);
}
sl::Transform* TransformOf(const sl::Ref<sl::GameObject>& go) { return go.get() ? go->transform() : nullptr; }
} // namespace

void PlanetsARManager::Resize() {
    GlobalARManager* monitor = GlobalARManager::instance();
    if (!monitor) return;
    float largest = 0;
    std::string name;
    for (auto& ref : monitor->planetActiveTrackables)
        if (PlanetMarkerScript* p = ref.get(); p && p->radius > largest) {
            largest = p->radius;
            name = p->gameObject()->name();
        }
    for (auto& ref : monitor->indieMoonActiveTrackables)
        if (IndieMoonMarkerScript* m = ref.get(); m && m->radius > largest) largest = m->radius;
    for (auto& ref : monitor->starsActiveTrackables)
        if (StarsMarkerScript* s = ref.get(); s && s->radius > largest) largest = s->radius;
    ResizeARObjects(largest, name);
}

void PlanetsARManager::ResizeARObjects(float largestBody, const std::string& largestBodyName) {
    GlobalARManager* monitor = GlobalARManager::instance();
    // Bodies without a radius give nothing to compare with; scaling by 0 / 0 would corrupt them.
    if (!monitor || largestBody <= 0) return;
    for (auto& ref : monitor->planetActiveTrackables) {
        PlanetMarkerScript* p = ref.get();
        if (!p || p->IsCutawayOpen()) continue;
        const float ratio = p->radius / largestBody;
        ScaleTo(p->model.get(), ratio);
        ScaleTo(p->shadowPivot.get(), ratio);
        if (sl::Text* line = p->relativeSizeText.get()) {
            if (p->gameObject()->name() == largestBodyName) {
                line->text.clear();
            } else {
                char number[32];
                std::snprintf(number, sizeof number, "%.3f", static_cast<double>(ratio));
                line->text = std::string(number) + "x the size of " + largestBodyName;
            }
        }
    }
    for (auto& ref : monitor->indieMoonActiveTrackables)
        if (IndieMoonMarkerScript* m = ref.get()) {
            ScaleTo(TransformOf(m->model), m->radius / largestBody);
            ScaleTo(TransformOf(m->shadowPivot), m->radius / largestBody);
        }
    for (auto& ref : monitor->starsActiveTrackables)
        if (StarsMarkerScript* s = ref.get()) ScaleTo(TransformOf(s->modelPivot), s->radius / largestBody);
}

} // namespace starlume
