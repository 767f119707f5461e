#pragma once
// The markerless scene "No tracker AR": instead of a printed card, the tracking kit's ground plane
// carries a body. The two body buttons choose the Earth or Mercury and place it where the ray
// through the centre of the screen meets the plane. A body is shown only once it stands on the
// plane; until then, or when the kit finds no plane there, a hint says what to do and why.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class Text;
}

namespace starlume {

class NoTrackerManager : public sl::Behaviour {
    SL_COMPONENT(NoTrackerManager, sl::Behaviour)
public:
    static constexpr const char* kHint = "Point the camera at the desk";

    sl::Ref<sl::GameObject> earth, mercury;
    // The object the placed body stands on; moved to the plane point by a placement.
    sl::Ref<sl::GameObject> planeFinder;
    sl::Ref<sl::GameObject> floatingParent, groundParent; // kept for the scene's layout
    sl::Ref<sl::Text> hintText;
    bool isPlaced = false;
    // What the last placement reported (empty once a body stands on the plane).
    std::string problem;

    void SetEarth();
    void SetMercury();
    // The kit has started: the ground-plane tracker runs when the kit has both trackers.
    void OnTrackingStarted();

    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine Test();
    void Place(sl::GameObject* shown, sl::GameObject* hidden);
    void ShowHint(const std::string& why);
};

} // namespace starlume
