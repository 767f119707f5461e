// Frame cost of the engine: 1,000 objects with three components each and 300 running tweens.
// Reports nanoseconds per object per frame and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "benches/common/AllocationCounter.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"

namespace {

class Spin : public sl::Behaviour {
    SL_COMPONENT(Spin, sl::Behaviour)
public:
    float speed = 30;
    void Update() override {
        auto e = transform()->localEulerAngles();
        e.y += speed * sl::World::Get().time.deltaTime;
        transform()->SetLocalEulerAngles(e);
    }
};

class Bob : public sl::Behaviour {
    SL_COMPONENT(Bob, sl::Behaviour)
public:
    float phase = 0;
    void FixedUpdate() override {
        phase += sl::World::Get().time.deltaTime;
        auto p = transform()->localPosition();
        p.y = std::sin(phase);
        transform()->SetLocalPosition(p);
    }
};

void BM_Frame(benchmark::State& state) {
    const int objects = 1000;
    sl::TestWorld world;
    sl::Transform* root = sl::GameObject::Create("Root")->transform();
    for (int i = 0; i < objects; ++i) {
        sl::GameObject* go = sl::GameObject::Create("Body" + std::to_string(i), root);
        go->transform()->SetLocalPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        go->AddComponent<Spin>();
        go->AddComponent<Bob>()->phase = static_cast<float>(i);
        go->AddComponent<sl::SphereCollider>();
        if (i < 300)
            sl::tween::Scale(go->transform(), 1.5f, 1.f)
                ->SetLoops(-1, sl::LoopType::Yoyo)
                ->SetEase(sl::Ease::InOutSine);
    }
    world.Step(10); // starts, first tween steps: past the warm-up
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        long long before = starlume::bench::AllocationCount();
        world.Frame(1.f / 60.f);
        allocs += starlume::bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(frames) * objects,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
