#pragma once
// The marker interface: what the card handler, the AR session manager and the card monitor ask
// of the marker on a body card.
namespace sl {
class GameObject;
}

namespace starlume {

class IMarkerScript {
public:
    virtual ~IMarkerScript() = default;
    // Runs the marker's start-up again (attaches to a newly loaded AR session manager).
    virtual void Restart() = 0;
    // True from OnMarkerEnable until OnMarkerDisable.
    virtual bool GetIsCardActive() = 0;
    // The card has been found.
    virtual void OnMarkerEnable() = 0;
    // The card's stats panel object, or null.
    virtual sl::GameObject* GetCanvas() = 0;
    virtual void DisableCanvas() = 0;
    virtual void EnableCanvas() = 0;
    // The card's last measured distance from the AR camera.
    virtual float GetDist() = 0;
    // The card has been lost.
    virtual void OnMarkerDisable() = 0;
};

} // namespace starlume
