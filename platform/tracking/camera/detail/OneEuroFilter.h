#pragma once
// The One-Euro filter: a low-pass whose cut-off rises with speed, so that a card held still stays
// steady while a moving card is followed without visible lag.
namespace starlume::tracking::camera {

struct OneEuroParameters {
    double minCutoffHz = 1.0;
    double speedCoefficient = 0.05; // cut-off gained per unit of speed (pixels per second)
    double derivativeCutoffHz = 1.0;
};

class OneEuroFilter {
public:
    explicit OneEuroFilter(OneEuroParameters parameters = {}) : parameters_(parameters) {}
    double Filter(double value, double dtSeconds);
    void Reset() { initialised_ = false; }

private:
    OneEuroParameters parameters_;
    bool initialised_ = false;
    double value_ = 0;
    double derivative_ = 0;
};

} // namespace starlume::tracking::camera
