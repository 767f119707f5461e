#pragma once
// What the front end remembers between frames for effects the engine only describes: the points
// a trail has passed through, and the live particles of a particle system. Both are stepped with
// the world's time and keep their storage between frames.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace starlume::frontend {

class TrailHistory {
public:
    struct Point {
        sl::Vector3 position;
        double time;
    };
    // Records the emitter's position (when it moved far enough) and drops points older than
    // `lifetime` seconds.
    void Step(sl::Vector3 position, double now, float lifetime, bool emitting, float minDistance = 0.01f);
    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }
    int clearCount = 0; // the renderer's Clear() count already applied

private:
    std::vector<Point> points_; // oldest first
};

class ParticleSimulation {
public:
    struct Particle {
        sl::Vector3 position;
        sl::Vector3 velocity;
        float age = 0;
    };
    static constexpr float kLifetime = 2.f;
    static constexpr float kSpeed = 0.5f;

    explicit ParticleSimulation(std::uint32_t seed = 1) : rng_(seed) {}
    // Ages and moves particles; a playing system emits `rate` per second at `origin`, moving at
    // kSpeed times `scale` (the system's size in the world).
    void Step(float dt, sl::Vector3 origin, float rate, bool playing, float scale = 1);
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float Random(); // -1 to 1
    std::vector<Particle> particles_;
    float pending_ = 0;
    std::uint32_t rng_;
};

} // namespace starlume::frontend
