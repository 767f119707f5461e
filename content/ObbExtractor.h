#pragma once
// A first-scene variant: copies the card datasets to the writable dataset folder at start-up and
// then loads the splash scene.
#include "engine/core/Component.h"

namespace starlume {

class ObbExtractor : public sl::Behaviour {
    SL_COMPONENT(ObbExtractor, sl::Behaviour)
public:
    static constexpr const char* kNextScene = "0-Splash";

    void Start() override;
    sl::Routine ExtractObbDatasets();
};

} // namespace starlume
