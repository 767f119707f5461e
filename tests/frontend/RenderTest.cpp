#include <filesystem>
#include <tuple>
#include <unistd.h>

#include "WindowTestSupport.h"
#include "app/frontend/ImageFiles.h"
#include "app/frontend/SceneRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/SimulatedTrackingKit.h"

using namespace frontend_test;
using starlume::frontend::Pixels;
using starlume::frontend::Rgba;

namespace {

constexpr int kCx = 160, kCy = 120; // the window's centre

sl::MeshRenderer* AddMesh(sl::Scene& scene, const char* mesh, sl::Color color, std::string texture = {},
                          std::string shader = "Standard") {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, mesh);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    auto m = sl::Material::Create(std::string(mesh) + " material", shader);
    m->SetColor(color);
    if (!texture.empty()) m->Texture("_MainTex").texture = texture;
    r->SetSharedMaterial(m);
    return r;
}

void AddSun(sl::Scene& scene) {
    // Shines along +z, straight from the camera onto the scene.
    sl::GameObject::CreateIn(scene, "Sun")->AddComponent<sl::Light>();
}

class RenderTest : public WindowTest {};

} // namespace

TEST_F(RenderTest, LitSphereShowsTheMaterialsLitColourOverTheBackground) {
    const sl::Color background{0.1f, 0.2f, 0.3f, 1};
    AddCamera(background);
    AddSun(*world->scene);
    const sl::Color albedo{0.6f, 0.3f, 0.2f, 1};
    AddMesh(*world->scene, "sphere", albedo);
    Pixels p = Shot();
    const float lit = starlume::frontend::SceneRenderer::kAmbient + 1; // facing the light head-on
    EXPECT_TRUE(Near(At(p, kCx, kCy), albedo * lit)) << "the sphere's centre";
    EXPECT_TRUE(Near(At(p, 5, 5), background)) << "a corner";
    EXPECT_LT(Luminance(At(p, kCx + 50, kCy)), Luminance(At(p, kCx, kCy))) << "lit less toward the limb";
}

// Back faces are culled on solids; a mirrored one (negative scale) winds the other way round
// and must still show its lit front, not its dark far side.
TEST_F(RenderTest, AMirroredSphereStillShowsItsLitFront) {
    AddCamera();
    AddSun(*world->scene);
    const sl::Color albedo{0.6f, 0.3f, 0.2f, 1};
    AddMesh(*world->scene, "sphere", albedo)->transform()->SetLocalScale({-1, 1, 1});
    const float lit = starlume::frontend::SceneRenderer::kAmbient + 1;
    EXPECT_TRUE(Near(At(Shot(), kCx, kCy), albedo * lit));
}

// A see-through sphere tints what is behind it; faded out to nothing it leaves the picture
// exactly as it was, blended over or added, with its tint in "_Color" or "_TintColor".
TEST_F(RenderTest, SeeThroughMeshesTintTheBackgroundAndFadedOutLeaveItAsItWas) {
    const sl::Color background{0.1f, 0.2f, 0.3f, 1};
    AddCamera(background);
    sl::MeshRenderer* veil = AddMesh(*world->scene, "sphere", {1, 1, 1, 1}, {}, "Unlit/Transparent");
    veil->transform()->SetLocalScale({30, 30, 30}); // the camera inside it, as in a backdrop
    veil->gameObject()->SetActive(false);
    const Rgba before = At(Shot(), kCx, kCy);
    veil->gameObject()->SetActive(true);
    struct Case {
        const char* shader;
        const char* tintName;
    };
    for (const Case& c : {Case{"Unlit/Transparent", "_Color"}, Case{"Particles/Additive", "_TintColor"}}) {
        SCOPED_TRACE(c.shader);
        veil->sharedMaterial()->shader = c.shader;
        veil->sharedMaterial()->SetColor(c.tintName, {0.8f, 0.1f, 0.1f, 0.5f});
        EXPECT_FALSE(Near(At(Shot(), kCx, kCy), background, 10)) << "half faded in";
        veil->sharedMaterial()->SetColor(c.tintName, {0.8f, 0.1f, 0.1f, 0});
        const Rgba after = At(Shot(), kCx, kCy);
        EXPECT_EQ(std::tie(after.r, after.g, after.b), std::tie(before.r, before.g, before.b)) << "faded out";
    }
}

TEST_F(RenderTest, SurfaceMapTexturesTheBody) {
    AddCamera();
    AddSun(*world->scene);
    AddMesh(*world->scene, "sphere", sl::Color::White(), "surface:Mars");
    // Over a patch: a real map (stellarium-data's, where installed) has dark and light ground.
    const Pixels shot = Shot();
    int red = 0, blue = 0;
    for (int dy = -10; dy <= 10; dy += 2)
        for (int dx = -10; dx <= 10; dx += 2) {
            const Rgba c = At(shot, kCx + dx, kCy + dy);
            red += c.r;
            blue += c.b;
        }
    EXPECT_GT(red, blue * 13 / 10) << "Mars is rusty";
    EXPECT_FALSE(Near(At(shot, kCx, kCy), sl::Color::White() * 1.2f, 10));
}

TEST_F(RenderTest, CrossSectionClipsItsLayersOnTheUpSideOfThePlane) {
    AddCamera();
    AddSun(*world->scene);
    sl::MeshRenderer* layer = AddMesh(*world->scene, "sphere", sl::Color::White());
    sl::MeshRenderer* other = AddMesh(*world->scene, "cube", sl::Color::White());
    other->transform()->SetLocalPosition({0, -1.1f, 0});
    other->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    sl::GameObject* plane = sl::GameObject::CreateIn(*world->scene, "Plane");
    plane->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* cut = sl::GameObject::CreateIn(*world->scene, "Cutaway")->AddComponent<sl::CrossSection>();
    cut->plane = plane;
    cut->layers.push_back(layer->gameObject());
    float side = plane->transform()->up().x;
    ASSERT_GT(std::abs(side), 0.99f);
    int removed = side > 0 ? 1 : -1;
    Pixels p = Shot();
    EXPECT_TRUE(Near(At(p, kCx + removed * 15, kCy), {0, 0, 0, 1})) << "the cut half is gone";
    EXPECT_GT(Luminance(At(p, kCx - removed * 15, kCy)), 100) << "the other half stays";
    EXPECT_GT(Luminance(At(p, kCx + removed * 8, kCy - 80)), 100) << "objects on no layer are not clipped";
}

TEST_F(RenderTest, DottedLineTextureRepeatsAlongTheLineAndScrollsWithItsOffset) {
    AddCamera();
    auto* line = sl::GameObject::CreateIn(*world->scene, "Orbit")->AddComponent<sl::LineRenderer>();
    line->positions = {{-1, 0, 0}, {1, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    auto m = sl::Material::Create("Dots", "Unlit/Transparent");
    m->Texture("_MainTex").texture = "builtin:dotted";
    m->SetTextureScale("_MainTex", {2, 1}); // two dots per world unit
    line->SetSharedMaterial(m);
    auto lit = [](const Pixels& p, int x) { return Luminance(At(p, x, kCy)) > 128; };
    Pixels before = Shot();
    int changes = 0;
    for (int x = 60; x < 260; ++x) changes += lit(before, x) != lit(before, x + 1);
    EXPECT_GE(changes, 6) << "dots and gaps alternate along the line";
    EXPECT_LE(changes, 9);

    line->material()->SetTextureOffset("_MainTex", {0.5f, 0}); // half a dot period
    Pixels after = Shot();
    int flipped = 0, total = 0;
    for (int x = 70; x < 250; x += 3) {
        ++total;
        flipped += lit(before, x) != lit(after, x);
    }
    EXPECT_GT(flipped, total * 2 / 3) << "scrolling by half a period swaps dots and gaps";
}

TEST_F(RenderTest, RingsParticlesAndSpritesAreDrawn) {
    AddCamera();
    sl::MeshRenderer* ring = AddMesh(*world->scene, "ring", {0.9f, 0.8f, 0.5f, 1}, {}, "Unlit/Color");
    ring->transform()->SetLocalEulerAngles({-90, 0, 0}); // face the camera
    auto* sprite = sl::GameObject::CreateIn(*world->scene, "Sprite")->AddComponent<sl::SpriteRenderer>();
    sprite->color = {0, 0, 1, 1};
    sprite->transform()->SetLocalPosition({-1.3f, 0.8f, 0});
    sprite->transform()->SetLocalScale({0.4f, 0.4f, 1});
    auto* particles = sl::GameObject::CreateIn(*world->scene, "Sparks")->AddComponent<sl::ParticleSystem>();
    particles->startColor = {1, 0, 0, 1};
    particles->startSize = 0.3f;
    particles->emissionRate = 60;
    particles->transform()->SetLocalPosition({1.3f, -0.6f, 0});

    Pixels p = Shot(30);
    EXPECT_TRUE(Near(At(p, kCx, kCy), {0, 0, 0, 1})) << "the ring's hole";
    EXPECT_TRUE(Near(At(p, kCx + 65, kCy), {0.9f, 0.8f, 0.5f, 1}, 4)) << "the ring";
    sl::Camera* cam = sl::Camera::main();
    sl::Vector3 s = cam->WorldToScreenPoint({-1.3f, 0.8f, 0});
    EXPECT_TRUE(Near(At(p, static_cast<int>(s.x), static_cast<int>(s.y)), {0, 0, 1, 1})) << "the sprite";
    int red = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kCx + 20; x < kWidth; ++x) red += At(p, x, y).r > 60 && At(p, x, y).g < 30;
    EXPECT_GT(red, 20) << "particles near their emitter";
}

namespace {

bool SamePixels(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

} // namespace

// While the view holds still the sky is copied from a picture kept of it: the frames are the
// very pixels drawn before; a change of the sky's tint or of the view shows at once.
TEST_F(RenderTest, AStillSkyKeepsItsPixelsAndFollowsEveryChange) {
    sl::GameObject* camera = AddCamera({0.1f, 0.2f, 0.3f, 1});
    AddSun(*world->scene);
    sl::MeshRenderer* sky = AddMesh(*world->scene, "sphere", sl::Color::White(), "surface:Mars", "Skybox");
    sky->transform()->SetLocalScale({40, 40, 40});
    AddMesh(*world->scene, "sphere", {0.6f, 0.3f, 0.2f, 1});
    const Pixels drawn = Shot();
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(SamePixels(Shot(), drawn)) << "still frame " << frame;

    sky->sharedMaterial()->SetColor({0.2f, 1, 0.2f, 1});
    const Rgba before = At(drawn, 10, 10), tinted = At(Shot(), 10, 10);
    EXPECT_LT(tinted.r, before.r) << "the new tint shows in the first frame after it";
    const Pixels tintedStill = Shot(3);
    EXPECT_EQ(At(tintedStill, 10, 10).r, tinted.r) << "and stays";

    camera->transform()->SetLocalEulerAngles({0, 40, 0});
    const Pixels turned = Shot();
    EXPECT_FALSE(SamePixels(turned, tintedStill)) << "the view turned";
    sky->sharedMaterial()->SetColor(sl::Color::White());
    camera->transform()->SetLocalEulerAngles({0, 0, 0});
    Shot(3);
    EXPECT_TRUE(SamePixels(Shot(), drawn)) << "back where it started";
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndStereoEyesTakeTheirHalves) {
    sl::GameObject* left = AddCamera({1, 0, 0, 1});
    left->GetComponent<sl::Camera>()->stereoEye = sl::StereoEye::Left;
    sl::GameObject* right = AddCamera({0, 0, 1, 1});
    right->GetComponent<sl::Camera>()->stereoEye = sl::StereoEye::Right;
    // Drawn last, over both eyes: only a depth clear, so the eyes' colours stay.
    sl::GameObject* overlay = AddCamera({0, 1, 0, 1});
    auto* cam = overlay->GetComponent<sl::Camera>();
    cam->depth = 5;
    cam->clearFlags = sl::CameraClearFlags::Depth;
    cam->rect = {0.4f, 0.4f, 0.2f, 0.2f};
    AddMesh(*world->scene, "cube", sl::Color::White(), {}, "Unlit/Color")->transform()->SetLocalScale({3, 3, 3});
    left->GetComponent<sl::Camera>()->cullingMask = 0;
    right->GetComponent<sl::Camera>()->cullingMask = 0;

    Pixels p = Shot();
    EXPECT_TRUE(Near(At(p, 40, 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(p, 280, 40), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(At(p, kCx, kCy), sl::Color::White())) << "the small camera drew the cube on top";
}

namespace {

// A still with a blue top half and a green bottom half, as the simulated kit's camera picture.
std::shared_ptr<const starlume::tracking::SimulatedTrackingKit::Still> TwoToneStill(int width, int height) {
    auto still = std::make_shared<starlume::tracking::SimulatedTrackingKit::Still>();
    still->width = width;
    still->height = height;
    still->rgb.assign(static_cast<std::size_t>(width * height * 3), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            still->rgb[static_cast<std::size_t>((y * width + x) * 3 + (y < height / 2 ? 2 : 1))] = 200;
    return still;
}

starlume::tracking::SimulatedTrackingKit& Kit() {
    return dynamic_cast<starlume::tracking::SimulatedTrackingKit&>(starlume::tracking::TrackingKit::Instance());
}

} // namespace

// The picture covers the window the right way up, only while the camera runs with its
// background on; bodies stand in front of it.
TEST_F(RenderTest, CameraPictureIsTheBackgroundWhileTheCameraRuns) {
    AddCamera({0.5f, 0.5f, 0.5f, 1});
    AddSun(*world->scene);
    AddMesh(*world->scene, "sphere", {1, 0, 0, 1});
    Kit().SetBackdrop({TwoToneStill(16, 8)}, 0, starlume::tracking::IntrinsicsFromFieldOfView(16, 8, 60));
    const sl::Color grey{0.5f, 0.5f, 0.5f, 1}, blue{0, 0, 200 / 255.f, 1}, green{0, 200 / 255.f, 0, 1};
    EXPECT_TRUE(Near(At(Shot(), 10, 10), grey)) << "the camera is not running yet";
    Kit().StartCamera();
    Pixels p = Shot();
    EXPECT_TRUE(Near(At(p, 10, kHeight - 10), blue)) << "the picture's top at the window's top";
    EXPECT_TRUE(Near(At(p, 10, 10), green));
    EXPECT_TRUE(Near(At(p, kWidth - 10, 10), green)) << "the picture covers the whole width";
    EXPECT_GT(At(p, kCx, kCy).r, 200) << "bodies stand in front of the camera picture";
    Kit().SetCameraImageBackground(false);
    EXPECT_TRUE(Near(At(Shot(), 10, 10), grey)) << "background off: the camera's own colour";
    Kit().SetCameraImageBackground(true);
    Kit().StopCamera();
    EXPECT_TRUE(Near(At(Shot(), 10, 10), grey)) << "camera stopped";
}

// The AR camera takes the picture's projection: a point the tracker saw on the principal point
// is drawn there, and a body of known size at a known distance is as wide as the camera saw it.
TEST_F(RenderTest, TheArCameraProjectsAsThePictureCameraDid) {
    sl::GameObject* camera = AddCamera({0, 0, 0, 1});
    camera->transform()->SetLocalPosition({0, 0, 0});
    Kit().arCamera = camera;
    AddSun(*world->scene);
    // 640 x 480 pictures on a 320 x 240 window: half size, nothing cut off. The principal point
    // sits 80 pixels right of and 40 above the picture's centre.
    const starlume::tracking::PinholeIntrinsics k{500, 520, 400, 200};
    Kit().SetBackdrop({TwoToneStill(640, 480)}, 0, k);
    Kit().StartCamera();
    sl::MeshRenderer* ball = AddMesh(*world->scene, "sphere", {1, 0, 0, 1}, {}, "Unlit/Color");
    ball->transform()->SetLocalPosition({0, 0, 10}); // diameter 1 at 10 units, on the optical axis
    Pixels p = Shot();
    const int axisX = 200, axisY = kHeight - 100; // (400, 200) at half size, from the bottom
    EXPECT_GT(At(p, axisX, axisY).r, 200);
    auto red = [&](int x, int y) { return At(p, x, y).r > 150 && At(p, x, y).g < 80; };
    int left = axisX, right = axisX, top = axisY, bottom = axisY;
    while (red(left - 1, axisY)) --left;
    while (red(right + 1, axisY)) ++right;
    while (red(axisX, top + 1)) ++top;
    while (red(axisX, bottom - 1)) --bottom;
    EXPECT_NEAR(right - left + 1, 0.5 * 500 * 1 / 10, 2) << "fx * diameter / distance, at half size";
    EXPECT_NEAR(top - bottom + 1, 0.5 * 520 * 1 / 10, 2) << "fy * diameter / distance, at half size";
    Kit().StopCamera();
    Kit().arCamera = nullptr;
}

TEST_F(RenderTest, ScreenshotFileHoldsWhatWasDrawn) {
    AddCamera({0.2f, 0.4f, 0.6f, 1});
    AddSun(*world->scene);
    AddMesh(*world->scene, "sphere", sl::Color::White());
    Pixels drawn = Shot();
    auto file = std::filesystem::temp_directory_path() / ("starlume_shot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(frontEnd->SaveScreenshot(file, error)) << error;
    auto loaded = starlume::frontend::LoadImageFile(file, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, kWidth);
    EXPECT_EQ(loaded->height, kHeight);
    EXPECT_EQ(loaded->rgba, drawn.rgba);
    std::filesystem::remove(file);
    EXPECT_FALSE(frontEnd->SaveScreenshot("/nonexistent-folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderTest, WorldSpaceCanvasesStandInTheScene) {
    AddCamera();
    sl::GameObject* panel = sl::GameObject::CreateIn(*world->scene, "Panel", nullptr, true);
    panel->AddComponent<sl::Canvas>()->renderMode = sl::RenderMode::WorldSpace;
    panel->rectTransform()->SetSizeDelta({100, 100});
    panel->transform()->SetLocalScale({0.01f, 0.01f, 0.01f}); // one unit square at the origin
    panel->AddComponent<sl::Image>()->color = {1, 0, 0, 1};
    Pixels p = Shot();
    EXPECT_TRUE(Near(At(p, kCx, kCy), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(p, kCx + 60, kCy), {0, 0, 0, 1})) << "about 35 pixels is half a unit here";
}
