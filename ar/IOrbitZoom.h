#pragma once
// The pinch zoom of the orbit-mode solar system, as the session manager and the Sun's level of
// detail see it. The zoom component registers itself as the current one while it lives.
namespace starlume {

class IOrbitZoom {
public:
    virtual ~IOrbitZoom() = default;
    virtual void ResetZoom() = 0;
    // 1 minus the current zoom: 1 at the start size.
    virtual float ReversedZoom() const = 0;

    // The registered zoom, or null.
    static IOrbitZoom* Current();
    static void SetCurrent(IOrbitZoom* zoom);
};

} // namespace starlume
