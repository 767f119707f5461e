/*
 * Times a burst of particles and switches between two groups of objects. StarDense counts
 * particleTimer while it emits; once destroy is set, only destroyTimer runs, until the object is
 * removed. SceneStarManager sets both groups on each click, so repeating a click changes nothing.
 */
#include "explorer/stars/StarDense.h"

#include "engine/core/Fields.h"
#include "engine/render/Effects.h"
#include "engine/world/World.h"

namespace starlume {

// Acts only on a system whose state differs, because Update calls this on each emitting frame. A
// missing system, or an object without children, is skipped.
void StarDense::Emit(bool on) {
    sl::ParticleSystem* systems[] = {GetComponent<sl::ParticleSystem>(), nullptr};
    if (transform()->childCount() > 0)
        systems[1] = transform()->GetChild(0)->gameObject()->GetComponent<sl::ParticleSystem>();
    for (sl::ParticleSystem* p : systems)
        if (p && on != p->isPlaying()) on ? p->Play() : p->Stop();
}

void StarDense::Update() {
    const float dt = sl::World::Get().time.deltaTime;
    if (!destroy) {
        particleTimer += dt;
        if (particleTimer < kEmitSeconds) return Emit(true);
        Emit(false);
        destroy = true;
        // The linger count starts on the following frame, so this frame's time is not counted in
        // both timers.
        return;
    }
    destroyTimer += dt;
    if (destroyTimer >= kLingerSeconds) sl::Destroy(gameObject());
}

void StarDense::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, particleTimer, destroyTimer, destroy);
}

void SceneStarManager::OnClickStarType() {
    if (starTypesGroup) starTypesGroup->SetActive(true);
    if (starSampleGroup) starSampleGroup->SetActive(false);
}

void SceneStarManager::OnClickStarSamples() {
    if (starTypesGroup) starTypesGroup->SetActive(false);
    if (starSampleGroup) starSampleGroup->SetActive(true);
}

void SceneStarManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, starTypesGroup, starSampleGroup);
}

} // namespace starlume
