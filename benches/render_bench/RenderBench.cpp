// Frame time of a card-mode-like scene (nine textured, lit bodies on their cards, each with a
// world-space panel and an orbit line, plus a screen-space menu) against an empty scene, in the
// same run, drawn by Mesa's llvmpipe in a hidden window (SDL's offscreen driver unless the
// environment chose one). Each iteration is a whole world frame: update, draw and the GPU finish.
// The peer: the same nine bodies drawn by a raw OpenGL program (one lit, textured shader, back
// faces culled, same meshes, textures and matrices) against the scene renderer drawing only
// them; the ratio is printed after the run (goal: within 1.1x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "app/frontend/GlObjects.h"
#include "app/frontend/ImageFiles.h"
#include "app/frontend/MeshShapes.h"
#include "app/frontend/SurfaceMaps.h"
#include "content/SceneNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneRegistry.h"

namespace {

namespace fe = starlume::frontend;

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

    static sl::Vector3 BodyPosition(int i) {
        return {static_cast<float>(i % 3 - 1) * 1.6f, static_cast<float>(1 - i / 3) * 1.1f, 0};
    }
    static constexpr float kBodyScale = 0.6f;

    void AddBodies(bool withCards) {
        sl::Scene& s = *world->scene;
        sl::GameObject::CreateIn(s, "Sun")->AddComponent<sl::Light>();
        for (int i = 0; i < 9; ++i) {
            sl::Vector3 at = BodyPosition(i);
            sl::GameObject* card = sl::GameObject::CreateIn(s, std::string(kBodies[i]) + " Card");
            card->transform()->SetLocalPosition(at);
            sl::GameObject* body = sl::GameObject::CreateIn(s, kBodies[i], card->transform());
            auto* r = body->AddComponent<sl::MeshRenderer>();
            auto m = sl::Material::Create(kBodies[i]);
            m->Texture("_MainTex").texture = std::string("surface:") + kBodies[i];
            r->SetSharedMaterial(m);
            body->transform()->SetLocalScale({kBodyScale, kBodyScale, kBodyScale});
            if (!withCards) continue;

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
        if (!withCards) return;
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

std::map<std::string, double> g_milliseconds;

template <typename Frame> void Time(benchmark::State& state, const char* name, Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) g_milliseconds[name] = ms / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

enum class Content { Nothing, Bodies, Cards };

void Run(benchmark::State& state, const char* name, Content content) {
    Bench bench;
    if (!bench.frontEnd) {
        state.SkipWithError(("no window: " + bench.error).c_str());
        return;
    }
    if (content != Content::Nothing) bench.AddBodies(content == Content::Cards);
    bench.world->Step(3); // textures, text and meshes made
    Time(state, name, [&] { bench.world->Step(); });
}

void BM_EmptyScene(benchmark::State& state) { Run(state, "empty", Content::Nothing); }
void BM_NineBodies(benchmark::State& state) { Run(state, "bodies", Content::Bodies); }
void BM_NineCardsInView(benchmark::State& state) { Run(state, "cards", Content::Cards); }

// The peer: what the nine bodies cost drawn directly, with nothing but the GL calls they need.
constexpr const char* kPeerVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";
constexpr const char* kPeerFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    vec3 base = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)).rgb;
    fragColor = vec4(base * (0.2 + max(dot(normalize(vNormal), -uLightDirection), 0.0)), 1.0);
}
)";

fe::Pixels SurfacePixels(const char* body) {
    std::string error;
    if (auto file = fe::FindPackagedSurfaceMap(body))
        if (auto p = fe::LoadImageFile(*file, error)) return *p;
    return fe::ProceduralSurfaceMap(body);
}

void BM_RawGlNineBodies(benchmark::State& state) {
    Bench bench;
    if (!bench.frontEnd) {
        state.SkipWithError(("no window: " + bench.error).c_str());
        return;
    }
    std::string error;
    fe::ShaderProgram program;
    if (!program.Build(kPeerVertex, kPeerFragment, error)) {
        state.SkipWithError(("peer shader: " + error).c_str());
        return;
    }
    const fe::MeshData sphere = fe::MakeSphere();
    fe::VertexBuffer mesh;
    mesh.UploadVertices(sphere.vertices.data(), sphere.vertices.size(), GL_STATIC_DRAW);
    mesh.Attribute(0, 3, fe::MeshData::kFloatsPerVertex, 0);
    mesh.Attribute(1, 3, fe::MeshData::kFloatsPerVertex, 3);
    mesh.Attribute(2, 2, fe::MeshData::kFloatsPerVertex, 6);
    mesh.UploadIndices(sphere.indices.data(), sphere.indices.size());
    std::vector<fe::Texture2D> textures(9);
    for (int i = 0; i < 9; ++i) {
        const fe::Pixels p = SurfacePixels(kBodies[i]);
        textures[static_cast<std::size_t>(i)].Upload(p.width, p.height, p.rgba.data());
    }
    int width = 0, height = 0;
    bench.frontEnd->DrawableSize(width, height);
    sl::Camera* camera = sl::Camera::main();
    const sl::Matrix4x4 viewProj =
        sl::Matrix4x4::Perspective(camera->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                   camera->nearClipPlane, camera->farClipPlane) *
        camera->worldToCameraMatrix();
    std::vector<sl::Matrix4x4> models;
    for (int i = 0; i < 9; ++i)
        models.push_back(sl::Matrix4x4::TRS(Bench::BodyPosition(i), sl::Quaternion::Identity(),
                                            {Bench::kBodyScale, Bench::kBodyScale, Bench::kBodyScale}));
    const GLint modelLoc = program.Uniform("uModel");
    Time(state, "raw", [&] {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform3f(program.Uniform("uLightDirection"), 0, 0, 1);
        glUniform1i(program.Uniform("uTex"), 0);
        mesh.Bind();
        for (std::size_t i = 0; i < models.size(); ++i) {
            textures[i].Bind(0);
            glUniformMatrix4fv(modelLoc, 1, GL_FALSE, models[i].m);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sphere.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_CULL_FACE);
        bench.frontEnd->Finish();
    });
}

// The solar-system explorer over the menu scene at 1280 x 720: the Sun, eight planets and the
// Moon with maps, rings and atmospheres, the Milky Way, the labels, the panels and the dial. The
// menu opens the card scene under it at start, and the switch to the explorer unloads it before
// the explorer loads (shell/ArvrManager.cpp), so the frame timed is the one the learner sees,
// without the card scene's prompts and buttons drawn over the explorer.
void BM_ExplorerScene(benchmark::State& state) {
    Bench bench;
    if (!bench.frontEnd) {
        state.SkipWithError(("no window: " + bench.error).c_str());
        return;
    }
    bench.world->screen.width = 1280;
    bench.world->screen.height = 720;
    // The explorer brings its own cameras: the bench's would draw the whole scene a second time.
    if (sl::GameObject* own = bench.world->scene->Find("Camera")) own->SetActive(false);
    starlume::RegisterScenes(bench.world->scenes());
    bench.world->scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    bench.world->StepSeconds(1); // the menu has loaded the card scene
    bench.world->scenes().UnloadScene(starlume::scene_names::kCombinedAR);
    bench.world->scenes().LoadScene("Scene_Solarsystem", sl::LoadSceneMode::Additive);
    bench.world->StepSeconds(8); // the opening flight lands; textures, text and meshes made
    Time(state, "explorer", [&] { bench.world->Step(); });
}

void PrintComparison() {
    const auto ratio = [](const char* a, const char* b) {
        const auto x = g_milliseconds.find(a), y = g_milliseconds.find(b);
        return x == g_milliseconds.end() || y == g_milliseconds.end() || y->second <= 0 ? -1.0 : x->second / y->second;
    };
    if (const double r = ratio("bodies", "raw"); r > 0)
        std::printf("\nnine bodies, scene renderer / raw GL peer: %.2fx (goal <= 1.1x: %s)\n", r,
                    r <= 1.1 ? "met" : "NOT met");
    if (const double r = ratio("cards", "raw"); r > 0)
        std::printf("nine cards in view (bodies, panels, orbits, menu) / raw GL peer: %.2fx\n", r);
    if (const double r = ratio("explorer", "cards"); r > 0)
        std::printf("solar-system explorer / nine cards in view: %.2fx (goal <= 2x: %s)\n", r,
                    r <= 2 ? "met" : "NOT met");
}

} // namespace

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NineBodies)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGlNineBodies)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NineCardsInView)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExplorerScene)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
