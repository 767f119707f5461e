#include "platform/tracking/camera/detail/OneEuroFilter.h"

#include <cmath>
#include <numbers>

namespace starlume::tracking::camera {
namespace {

double Smoothing(double cutoffHz, double dt) {
    const double tau = 1.0 / (2.0 * std::numbers::pi * cutoffHz);
    return 1.0 / (1.0 + tau / dt);
}

} // namespace

double OneEuroFilter::Filter(double value, double dt) {
    if (!initialised_ || !(dt > 0)) {
        initialised_ = true;
        value_ = value;
        derivative_ = 0;
        return value_;
    }
    const double rawDerivative = (value - value_) / dt;
    const double a = Smoothing(parameters_.derivativeCutoffHz, dt);
    derivative_ += a * (rawDerivative - derivative_);
    const double cutoff = parameters_.minCutoffHz + parameters_.speedCoefficient * std::abs(derivative_);
    value_ += Smoothing(cutoff, dt) * (value - value_);
    return value_;
}

} // namespace starlume::tracking::camera
