// Frame time of a card-mode-like scene (nine textured, lit bodies on their cards, each with a
// world-space panel and an orbit line, plus a screen-space menu) against an empty scene, in the
// same run, drawn by Mesa's llvmpipe in a hidden window (SDL's offscreen driver unless the
// environment chose one). Each iteration is a whole world frame: update, draw and the GPU finish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

const char* const kBodies[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Moon"};

struct Bench {
    std::unique_ptr<sl::TestWorld> world;
    std::unique_ptr<starlume::frontend::FrontEnd> frontEnd;
    std::string error;

    Bench() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        world = std::make_unique<sl::TestWorld>();
        starlume::frontend::WindowOptions options;
        options.hidden = true;
        frontEnd = starlume::frontend::FrontEnd::Open(options, error);
        if (!frontEnd) return;
        world->renderHook = [this] {
            frontEnd->Render(*world);
            frontEnd->Finish();
        };
        frontEnd->DrawableSize(world->screen.width, world->screen.height);
        sl::GameObject* cam = sl::GameObject::CreateIn(*world->scene, "Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
        cam->transform()->SetLocalPosition({0, 0, -4});
    }

    void AddCardScene() {
        sl::Scene& s = *world->scene;
        sl::GameObject::CreateIn(s, "Sun")->AddComponent<sl::Light>();
        for (int i = 0; i < 9; ++i) {
            sl::Vector3 at{static_cast<float>(i % 3 - 1) * 1.6f, static_cast<float>(1 - i / 3) * 1.1f, 0};
            sl::GameObject* card = sl::GameObject::CreateIn(s, std::string(kBodies[i]) + " Card");
            card->transform()->SetLocalPosition(at);
            sl::GameObject* body = sl::GameObject::CreateIn(s, kBodies[i], card->transform());
            auto* r = body->AddComponent<sl::MeshRenderer>();
            auto m = sl::Material::Create(kBodies[i]);
            m->Texture("_MainTex").texture = std::string("surface:") + kBodies[i];
            r->SetSharedMaterial(m);
            body->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});

            auto* orbit = sl::GameObject::CreateIn(s, "Orbit", card->transform())->AddComponent<sl::LineRenderer>();
            for (int k = 0; k < 64; ++k) {
                float a = static_cast<float>(k) / 64.f * 6.2831853f;
                orbit->positions.push_back(at + sl::Vector3{std::cos(a) * 0.5f, std::sin(a) * 0.5f, 0});
            }
            orbit->loop = true;
            orbit->startWidth = orbit->endWidth = 0.02f;
            auto dots = sl::Material::Create("Dots", "Unlit/Transparent");
            dots->Texture("_MainTex").texture = "builtin:dotted";
            orbit->SetSharedMaterial(dots);

            sl::GameObject* panel = sl::GameObject::CreateIn(s, "Panel", card->transform(), true);
            panel->AddComponent<sl::Canvas>()->renderMode = sl::RenderMode::WorldSpace;
            panel->rectTransform()->SetSizeDelta({200, 80});
            panel->transform()->SetLocalPosition({0, -0.45f, -0.2f});
            panel->transform()->SetLocalScale({0.003f, 0.003f, 0.003f});
            panel->AddComponent<sl::Image>()->color = {0, 0, 0, 0.6f};
            auto* label = sl::GameObject::CreateIn(s, "Name", panel->transform(), true)->AddComponent<sl::Text>();
            label->gameObject()->rectTransform()->Stretch();
            label->text = kBodies[i];
            label->alignment = sl::TextAnchor::MiddleCenter;
        }
        sl::GameObject* menu = sl::GameObject::CreateIn(s, "Menu", nullptr, true);
        menu->AddComponent<sl::Canvas>();
        for (int i = 0; i < 6; ++i) {
            sl::GameObject* b = sl::GameObject::CreateIn(s, "Button", menu->transform(), true);
            b->rectTransform()->SetAnchoredPosition({-560.f + static_cast<float>(i) * 90.f, 320});
            b->rectTransform()->SetSizeDelta({80, 50});
            b->AddComponent<sl::Image>()->color = {0.2f, 0.3f, 0.6f, 1};
            auto* t = sl::GameObject::CreateIn(s, "Label", b->transform(), true)->AddComponent<sl::Text>();
            t->gameObject()->rectTransform()->Stretch();
            t->text = "Menu " + std::to_string(i + 1);
            t->fontSize = 16;
        }
    }
};

void Run(benchmark::State& state, bool cards) {
    Bench bench;
    if (!bench.frontEnd) {
        state.SkipWithError(("no window: " + bench.error).c_str());
        return;
    }
    if (cards) bench.AddCardScene();
    bench.world->Step(3); // textures, text and meshes made
    for (auto _ : state) bench.world->Step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyScene(benchmark::State& state) { Run(state, false); }
void BM_NineCardsInView(benchmark::State& state) { Run(state, true); }

} // namespace

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NineCardsInView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();
