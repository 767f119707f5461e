#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

#include "app/frontend/ComponentKinds.h"
#include "app/frontend/EffectHistory.h"
#include "app/frontend/FontMetrics.h"
#include "app/frontend/FramePacer.h"
#include "app/frontend/ImageFill.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/KeptSky.h"
#include "app/frontend/MeshShapes.h"
#include "app/frontend/MeshSources.h"
#include "app/frontend/SphereDetail.h"
#include "app/frontend/SurfaceMaps.h"
#include "app/frontend/TextureCache.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftEdge.h"
#include "engine/services/Folders.h"
#include "engine/services/LogCapture.h"
#include "engine/testing/TestWorld.h"

using namespace starlume::frontend;

namespace {

float TriangleArea(const std::vector<sl::Vector2>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        sl::Vector2 a = t[i], b = t[i + 1], c = t[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

bool Covers(const std::vector<sl::Vector2>& t, sl::Vector2 p) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [&](sl::Vector2 a, sl::Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// Six times the volume a closed mesh encloses: its sign says which way its faces wind.
float SignedVolume(const MeshData& m) {
    float sum = 0;
    auto at = [&](std::uint32_t i) { return &m.vertices[static_cast<std::size_t>(i) * MeshData::kFloatsPerVertex]; };
    for (std::size_t f = 0; f + 2 < m.indices.size(); f += 3) {
        const float *a = at(m.indices[f]), *b = at(m.indices[f + 1]), *c = at(m.indices[f + 2]);
        sum += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return sum;
}

} // namespace

TEST(MeshShapes, BuiltInKindsAreClosedIndexedMeshesOfTheirSize) {
    struct Case {
        const char* kind;
        float extent; // largest |coordinate|
    };
    for (Case c : {Case{"sphere", 0.5f}, Case{"cube", 0.5f}, Case{"quad", 0.5f}, Case{"plane", 5.f},
                   Case{"cylinder", 1.f}, Case{"ring", 1.f}}) {
        SCOPED_TRACE(c.kind);
        auto mesh = MakeBuiltInMesh(c.kind);
        ASSERT_TRUE(mesh);
        ASSERT_GT(mesh->indices.size(), 0u);
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        float extent = 0;
        for (std::size_t i = 0; i < mesh->vertices.size(); i += MeshData::kFloatsPerVertex)
            for (int k = 0; k < 3; ++k)
                extent = std::max(extent, std::abs(mesh->vertices[i + static_cast<std::size_t>(k)]));
        EXPECT_NEAR(extent, c.extent, 1e-4f);
        for (auto index : mesh->indices) ASSERT_LT(index, mesh->vertexCount());
    }
    EXPECT_FALSE(MakeBuiltInMesh("Voyager_Probe"));
}

TEST(MeshShapes, SphereMapCentreFacesTheDefaultCameraUnmirrored) {
    MeshData m = MakeSphere(4, 2);
    // Vertices on the equator (row 1 of 3): u = 0.5 at -z, u a little more lies to the right (+x).
    auto vertex = [&](int i, int j) {
        return &m.vertices[static_cast<std::size_t>(j * 5 + i) * MeshData::kFloatsPerVertex];
    };
    const float* centre = vertex(2, 1);
    EXPECT_NEAR(centre[6], 0.5f, 1e-6f);
    EXPECT_NEAR(centre[2], -0.5f, 1e-5f);
    EXPECT_GT(vertex(3, 1)[0], 0.4f); // u = 0.75 is at +x
    EXPECT_NEAR(vertex(0, 2)[1], 0.5f, 1e-5f); // v = 1 is the north pole
}

TEST(MeshShapes, AShapeModelWindsItsFacesAsTheBuiltInSolidsSoCullingKeepsItsOutside) {
    // A tetrahedron as OBJ files wind their faces: counter-clockwise seen from outside.
    const auto folder = std::filesystem::temp_directory_path() / ("starlume-shapes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "models");
    std::ofstream(folder / "models" / "tetra.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                                                      "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
    setenv("STARLUME_STELLARIUM_DATA", folder.c_str(), 1);
    std::string error;
    auto shape = MeshOfKind("model:tetra.obj", error);
    unsetenv("STARLUME_STELLARIUM_DATA");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(shape) << error;
    for (const char* solid : {"sphere", "cube"}) {
        SCOPED_TRACE(solid);
        const float builtIn = SignedVolume(*MakeBuiltInMesh(solid));
        ASSERT_NE(builtIn, 0.f);
        EXPECT_GT(SignedVolume(*shape) * builtIn, 0.f);
    }
}

// A sphere is cut as coarsely as keeps its outline within half a pixel of round, the finest cut
// for whatever is too big for that, and never coarser as it grows on screen.
TEST(SphereDetail, TheCoarsestCutThatKeepsTheOutlineRoundWithinHalfAPixel) {
    using starlume::frontend::kSphereCutCount;
    using starlume::frontend::kSphereCuts;
    using starlume::frontend::SphereCutFor;
    using starlume::frontend::SphereOutlineError;
    const struct {
        float pixels;
        int cut;
    } cases[] = {{0, 0}, {5, 0}, {14, 0}, {16, 1}, {47, 1}, {58, 1}, {60, 2}, {400, 2}, {1e6f, 2}, {-1, 2}, {NAN, 2}};
    for (const auto& c : cases) EXPECT_EQ(SphereCutFor(c.pixels), c.cut) << c.pixels << " px";
    int last = 0;
    for (float r = 0; r < 300; r += 0.5f) {
        const int cut = SphereCutFor(r);
        EXPECT_GE(cut, last) << r << " px";
        last = cut;
        if (cut < kSphereCutCount - 1) {
            EXPECT_LE(SphereOutlineError(kSphereCuts[cut], r), 0.5f) << r << " px";
        }
        if (cut > 0) {
            EXPECT_GT(SphereOutlineError(kSphereCuts[cut - 1], r), 0.5f) << r << " px";
        }
    }
    EXPECT_EQ(kSphereCuts[kSphereCutCount - 1].longitudeSegments, 48) << "the finest is the built-in sphere";
    EXPECT_EQ(starlume::frontend::MakeSphere().indices.size(), 48u * 32u * 6u);
}

// A view's sky is kept once its key has held for two frames and copied while the key is the one
// it was kept for, even after other keys in between; a frame that cannot be kept (a camera
// picture under the sky) draws directly and starts the count again.
TEST(SkyKeeping, KeepsTheSkyOnceItsKeyHoldsAndCopiesItWhileTheKeyIsTheKeptOne) {
    SkyKey a, b;
    a.Add(1.f);
    b.Add(2.f);
    struct Step {
        const SkyKey* key;
        bool keepable;
        SkyAction want;
    };
    const Step steps[] = {
        {&a, true, SkyAction::DrawDirectly},  {&a, true, SkyAction::DrawAndKeep},  {&a, true, SkyAction::CopyKept},
        {&a, true, SkyAction::CopyKept},      {&b, true, SkyAction::DrawDirectly}, {&a, true, SkyAction::CopyKept},
        {&b, true, SkyAction::DrawDirectly},  {&b, true, SkyAction::DrawAndKeep},  {&a, true, SkyAction::DrawDirectly},
        {&b, false, SkyAction::DrawDirectly}, {&b, true, SkyAction::CopyKept},
    };
    SkyKeeping keeping;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(keeping.Next(*steps[i].key, steps[i].keepable), steps[i].want) << "step " << i;
    SkyKeeping forgetting;
    forgetting.Next(a, true);
    forgetting.Next(a, true);
    forgetting.Forget(); // the picture could not be made
    EXPECT_EQ(forgetting.Next(a, true), SkyAction::DrawAndKeep);
}

namespace {
// A class of the program's own built on an engine renderer: the walks must still see a renderer.
class OwnMeshRenderer : public sl::MeshRenderer {};
} // namespace

// Each class is classified once, on its first object, and a class derived from a renderer gets
// its base's kind through its own classification.
TEST(ComponentKinds, EachClassIsClassifiedOnceOnItsFirstObject) {
    sl::TestWorld world;
    sl::GameObject* go = sl::GameObject::CreateIn(*world.scene, "Things");
    const sl::Component* lights[] = {go->AddComponent<sl::Light>(), go->AddComponent<sl::Light>()};
    const sl::Component* mesh = go->AddComponent<sl::MeshRenderer>();
    const sl::Component* own = go->AddComponent<OwnMeshRenderer>();
    enum class Kind { Other, Mesh };
    int asked = 0;
    auto classify = [&](const sl::Component& c) {
        ++asked;
        return dynamic_cast<const sl::MeshRenderer*>(&c) ? Kind::Mesh : Kind::Other;
    };
    ComponentKinds<Kind> kinds;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(kinds.Of(*lights[0], classify), Kind::Other);
        EXPECT_EQ(kinds.Of(*lights[1], classify), Kind::Other);
        EXPECT_EQ(kinds.Of(*mesh, classify), Kind::Mesh);
        EXPECT_EQ(kinds.Of(*own, classify), Kind::Mesh);
    }
    EXPECT_EQ(asked, 3) << "the light, the mesh renderer and the program's own class";
}

TEST(SkyKey, KeysOfTheSameValuesAreEqualAndAnyValueTellsThemApart) {
    const float m[3] = {1, 2, 3};
    auto key = [&](float last, int count) {
        SkyKey k;
        k.Add(m, 3);
        k.Add(last);
        k.Add(count);
        return k;
    };
    EXPECT_TRUE(key(4, 5) == key(4, 5));
    EXPECT_FALSE(key(4, 5) == key(4.0001f, 5));
    EXPECT_FALSE(key(4, 5) == key(4, 6));
    SkyKey shorter;
    shorter.Add(m, 3);
    EXPECT_FALSE(shorter == key(4, 5));
}

TEST(ImageFill, AreaFollowsTheAmountForEveryMethod) {
    struct Case {
        sl::FillMethod method;
        float amount;
        int origin;
        bool clockwise;
    };
    const Case cases[] = {
        {sl::FillMethod::Horizontal, 0.3f, 0, true}, {sl::FillMethod::Horizontal, 0.3f, 1, true},
        {sl::FillMethod::Vertical, 0.6f, 0, true},   {sl::FillMethod::Radial360, 0.25f, 0, true},
        {sl::FillMethod::Radial360, 0.7f, 2, false}, {sl::FillMethod::Radial360, 1.f, 1, true},
        {sl::FillMethod::Radial180, 0.5f, 0, true},  {sl::FillMethod::Radial90, 0.5f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " " << c.amount << " " << c.origin);
        std::vector<sl::Vector2> tris;
        FillTriangles(c.method, c.amount, c.origin, c.clockwise, tris);
        EXPECT_NEAR(TriangleArea(tris), c.amount, 0.01f);
    }
    std::vector<sl::Vector2> none;
    FillTriangles(sl::FillMethod::Radial360, 0, 0, true, none);
    EXPECT_TRUE(none.empty());
}

TEST(ImageFill, FillsGrowFromTheirOriginInTheirDirection) {
    std::vector<sl::Vector2> t;
    // A quarter clockwise from the bottom sweeps toward the left: the lower-left quadrant.
    FillTriangles(sl::FillMethod::Radial360, 0.25f, 0, true, t);
    EXPECT_TRUE(Covers(t, {0.25f, 0.2f}));
    EXPECT_FALSE(Covers(t, {0.75f, 0.2f}));
    t.clear();
    FillTriangles(sl::FillMethod::Radial360, 0.25f, 0, false, t);
    EXPECT_TRUE(Covers(t, {0.75f, 0.2f}));
    EXPECT_FALSE(Covers(t, {0.25f, 0.2f}));
    t.clear();
    FillTriangles(sl::FillMethod::Horizontal, 0.3f, 1, true, t); // from the right edge
    EXPECT_TRUE(Covers(t, {0.9f, 0.5f}));
    EXPECT_FALSE(Covers(t, {0.5f, 0.5f}));
}

TEST(SurfaceMaps, ProceduralMapsAreStablePerBodyAndLookTheirKind) {
    Pixels earth = ProceduralSurfaceMap("Earth", 128, 64);
    EXPECT_EQ(earth.rgba, ProceduralSurfaceMap("earth", 128, 64).rgba);
    EXPECT_NE(ProceduralSurfaceMap("Moon", 128, 64).rgba, ProceduralSurfaceMap("Phobos", 128, 64).rgba);

    int blue = 0;
    for (int y = 16; y < 48; ++y)
        for (int x = 0; x < 128; ++x)
            if (earth.At(x, y).b > earth.At(x, y).r) ++blue;
    EXPECT_GT(blue, 128 * 32 / 3) << "an Earth-like map is largely ocean";

    // A gas giant is banded: colour changes down the map far more than along a row.
    Pixels jupiter = ProceduralSurfaceMap("Jupiter", 128, 64);
    auto diff = [&](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    long along = 0, across = 0;
    for (int y = 1; y < 64; ++y)
        for (int x = 1; x < 128; ++x) {
            along += diff(jupiter.At(x, y), jupiter.At(x - 1, y));
            across += diff(jupiter.At(x, y), jupiter.At(x, y - 1));
        }
    EXPECT_GT(across, along * 2);

    EXPECT_EQ(StyleOfBody("Saturn"), SurfaceStyle::GasGiant);
    EXPECT_EQ(StyleOfBody("Neptune"), SurfaceStyle::IceGiant);
    EXPECT_EQ(StyleOfBody("Ceres"), SurfaceStyle::Rocky);
    EXPECT_FALSE(FindPackagedSurfaceMap("../earth"));
}

TEST(TextureCache, MissingOrDamagedPicturesFallBackToPlainWithOneLineNamingTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("starlume_tex_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.png") << "this is not a picture";
    sl::Folders::SetAssetsFolder(dir);
    struct Case {
        const char* name;
        const char* logged;
    };
    for (Case c : {Case{"absent_map", "absent_map"}, Case{"broken.png", "broken.png"}}) {
        SCOPED_TRACE(c.name);
        sl::log::ScopedCapture capture;
        Pixels p = TextureCache::Resolve(c.name);
        EXPECT_EQ(p.width, 2);
        EXPECT_EQ(p.At(0, 0).r, 255);
        EXPECT_EQ(p.At(0, 0).a, 255);
        EXPECT_TRUE(capture.Contains(sl::LogLevel::Warning, c.logged));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(TextureCache::Resolve("surface:Enceladus").width, 512)
        << "a body without a packaged map gets a procedural one";
    sl::Folders::SetAssetsFolder({});
    std::filesystem::remove_all(dir);
}

// A soft-edged picture is the picture itself, its colours untouched, its alpha falling to nothing
// at every border texel and rising steadily inward to the picture's own past the border.
TEST(TextureCache, ASoftEdgedPictureFadesOutAtItsBorderAndKeepsItsMiddle) {
    const Pixels plain = TextureCache::Resolve("surface:Enceladus");
    const Pixels soft = TextureCache::Resolve(sl::SoftEdged("surface:Enceladus"));
    ASSERT_EQ(soft.width, plain.width);
    ASSERT_EQ(soft.height, plain.height);
    const int w = soft.width, h = soft.height;
    for (int i = 0; i < w; ++i) EXPECT_EQ(soft.At(i, 0).a + soft.At(i, h - 1).a, 0) << "row ends, texel " << i;
    for (int i = 0; i < h; ++i) EXPECT_EQ(soft.At(0, i).a + soft.At(w - 1, i).a, 0) << "column ends, texel " << i;
    for (int x = 1; x < w / 2; ++x) EXPECT_GE(soft.At(x, h / 2).a, soft.At(x - 1, h / 2).a) << x;
    for (const auto& [x, y] : {std::pair{w / 2, h / 2}, {w / 3, h / 2}, {w / 2, h * 2 / 3}}) {
        EXPECT_EQ(soft.At(x, y).a, plain.At(x, y).a);
        EXPECT_EQ(soft.At(x, y).r, plain.At(x, y).r);
    }
    EXPECT_EQ(soft.At(1, 1).g, plain.At(1, 1).g) << "the colours are kept";
    EXPECT_EQ(sl::SoftEdged(sl::SoftEdged("m42")), "soft-edge:m42");
}

TEST(TextureCache, DottedLineTextureAlternatesAlongItsLength) {
    Pixels dots = TextureCache::Resolve("builtin:dotted");
    EXPECT_EQ(dots.At(0, 0).a, 0);
    EXPECT_EQ(dots.At(dots.width / 2, 0).a, 255);
}

TEST(FramePacer, WaitsOnePeriodAndRestartsWhenFarBehind) {
    using namespace std::chrono;
    FramePacer pacer;
    FramePacer::Clock::time_point t0{seconds(100)};
    auto first = pacer.NextWait(t0, 50, false);
    EXPECT_NEAR(duration<double>(first).count(), 0.02, 1e-6);
    // A frame that took 5 ms leaves 15 ms to wait.
    auto second = pacer.NextWait(t0 + milliseconds(25), 50, false);
    EXPECT_NEAR(duration<double>(second).count(), 0.015, 1e-6);
    // A long stall does not make later frames rush.
    auto afterStall = pacer.NextWait(t0 + seconds(2), 50, false);
    EXPECT_NEAR(duration<double>(afterStall).count(), 0.02, 1e-6);
    EXPECT_EQ(pacer.NextWait(t0 + seconds(3), 0, false), FramePacer::Clock::duration::zero());
    EXPECT_EQ(pacer.NextWait(t0 + seconds(4), 60, true), FramePacer::Clock::duration::zero());
}

TEST(EffectHistory, TrailKeepsPointsForItsLifetimeAndClears) {
    TrailHistory trail;
    for (int i = 0; i <= 10; ++i) trail.Step({static_cast<float>(i), 0, 0}, i * 0.1, 0.45f, true);
    ASSERT_EQ(trail.points().size(), 5u); // 0.6 s to 1.0 s
    EXPECT_EQ(trail.points().front().position.x, 6);
    trail.Step({10, 0, 0}, 1.1, 0.45f, false);
    EXPECT_EQ(trail.points().size(), 4u) << "not emitting adds nothing, old points still expire";
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST(EffectHistory, ParticlesEmitAtTheirRateAndAgeOut) {
    ParticleSimulation sim(7);
    for (int i = 0; i < 60; ++i) sim.Step(1.f / 60, {0, 0, 0}, 30, true);
    EXPECT_NEAR(static_cast<double>(sim.particles().size()), 30, 1);
    for (const auto& p : sim.particles()) EXPECT_LE(p.position.Magnitude(), ParticleSimulation::kSpeed * 1.01f);
    for (int i = 0; i < 150; ++i) sim.Step(1.f / 60, {0, 0, 0}, 30, false);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(InputMapper, KeysReachTheEngineByItsNames) {
    struct Case {
        int sdl;
        const char* name;
    };
    // SDL key codes: letters and digits are their characters.
    for (Case c : {Case{'a', "a"}, Case{'7', "7"}, Case{27, "Escape"}, Case{13, "Return"}, Case{8, "Backspace"},
                   Case{' ', "Space"}, Case{'\t', "Tab"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EngineKeyName(c.sdl), c.name);
    }
    EXPECT_EQ(EngineKeyName(0x4000003A), "F1"); // SDLK_F1
    EXPECT_EQ(EngineKeyName(0x40000050), "Left");
    EXPECT_EQ(EngineKeyName(0x400000E0), "LeftControl");
}

// Texts are measured as the text cache sets them: in the font's own advances, wrapping only at
// the width asked, and in canvas units whatever the density they are drawn at.
TEST(FontMetrics, MeasuresInTheFontTheWindowDrawsWith) {
    starlume::frontend::FontMetrics metrics;
    if (!metrics.exact()) GTEST_SKIP() << "SDL_ttf could not start";
    sl::TextMeasure line;
    line.text = "Mercury";
    line.fontSize = 20;
    const sl::Vector2 one = metrics.Measure(line);
    EXPECT_GT(one.x, 40);
    EXPECT_LT(one.x, 120);
    sl::TextMeasure narrow = line;
    narrow.text = "Mercury Venus Earth Mars";
    narrow.wrapWidth = one.x + 10;
    EXPECT_GT(metrics.Measure(narrow).y, 3.5f * one.y) << "four lines";
    sl::TextMeasure dense = line;
    dense.density = 2;
    EXPECT_NEAR(metrics.Measure(dense).x, one.x, 3) << "canvas units at any density";
    sl::TextMeasure icon = line;
    icon.text = "\xef\x83\x89"; // the menu glyph of the icon font
    icon.font = "FontAwesome";
    EXPECT_GT(metrics.Measure(icon).x, 10) << "the icon font is found";
}
