#pragma once
// What card mode asks of a card's cutaway view (the planet cut open layer by layer). The cutaway
// component on a card's object implements it; cards without one are never open nor animating.
namespace starlume {

class ICutaway {
public:
    virtual ~ICutaway() = default;
    virtual bool IsOpen() const = 0;
    virtual bool IsAnimating() const = 0;
    virtual void SetAnimating(bool animating) = 0;
    // Shows the default interior layer of an open cutaway.
    virtual void GetDefaultInterior() = 0;
    // Closes the cutaway.
    virtual void OnCutAwayOff() = 0;
    // Puts the layer buttons back to their normal colours.
    virtual void RevertColors() = 0;
};

} // namespace starlume
