#include "explorer/utility/LifeTime.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {

// The kept objects of the run, by name.
std::vector<DontDestroy*>& Kept() { return sl::WorldLocal<DontDestroy, std::vector<DontDestroy*>>(); }

} // namespace

void DontDestroy::Awake() {
    auto& kept = Kept();
    const bool taken = std::any_of(kept.begin(), kept.end(), [&](const DontDestroy* k) {
        return k->gameObject()->name() == gameObject()->name();
    });
    if (taken) {
        sl::Destroy(gameObject()); // a later load's copy: the first one stays
        return;
    }
    kept.push_back(this);
    kept_ = true;
}

void DontDestroy::OnDestroy() {
    auto& kept = Kept();
    kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
}

void DontDestroy::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("kept", kept_); // read only
}

} // namespace starlume
