#include "app/frontend/EffectHistory.h"

#include <algorithm>

namespace starlume::frontend {

void TrailHistory::Step(sl::Vector3 position, double now, float lifetime, bool emitting, float minDistance) {
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > lifetime) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    if (points_.empty() || sl::Vector3::Distance(points_.back().position, position) >= minDistance)
        points_.push_back({position, now});
    else points_.back().time = now; // the head follows the emitter while it rests
}

float ParticleSimulation::Random() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.f;
}

void ParticleSimulation::Step(float dt, sl::Vector3 origin, float rate, bool playing, float scale) {
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= kLifetime; });
    if (!playing || rate <= 0) {
        pending_ = 0;
        return;
    }
    pending_ += rate * dt;
    int count = static_cast<int>(pending_);
    pending_ -= static_cast<float>(count);
    count = std::min(count, 1000);
    for (int i = 0; i < count; ++i) {
        sl::Vector3 dir{Random(), Random() * 0.5f + 0.5f, Random()};
        particles_.push_back({origin, dir.Normalized() * (kSpeed * scale), 0});
    }
}

} // namespace starlume::frontend
