#pragma once
// The card monitor and scene-state holder of the menu scene. It holds the scene state that the
// mode switch writes and card mode reads.
#include <cstdint>

#include "engine/core/Component.h"

namespace starlume {

class GlobalARManager : public sl::Behaviour {
    SL_COMPONENT(GlobalARManager, sl::Behaviour)
public:
    enum class SceneState : std::int32_t { AR = 0, VR = 1, Mixed = 2, NonAR = 3, NoTrackerAR = 4 };

    static GlobalARManager* instance();
    // The scene state, AR when no manager exists.
    static SceneState CurrentState();

    SceneState currentSceneState = SceneState::AR;
    bool isSceneLoading = false;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
