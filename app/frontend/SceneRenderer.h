#pragma once
// Draws the rendering model of every loaded scene through every enabled camera, in depth order:
// the sky spheres, behind everything (kept as a picture while the view holds still, KeptSky.h); lit, textured meshes
// (clipped by their cross-section plane when they belong to a cutaway layer); then the see-through things: transparent
// meshes, line and trail renderers, sprites, particles, lens flares and world-space canvases. A camera with a stereo
// eye draws to its half of the window when its rect is the whole window, and a camera that asks for a stereo pair draws
// both eyes side by side (unless the front end runs mono). The tracking kit's background picture, while it has one, is
// drawn behind the first camera that clears (behind each eye of a stereo pair), covering its viewport as the AR
// camera's projection expects (platform/tracking/ArCameraFit.h).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/ComponentKinds.h"
#include "app/frontend/EffectHistory.h"
#include "app/frontend/GlObjects.h"
#include "app/frontend/KeptSky.h"
#include "app/frontend/MeshPrograms.h"
#include "app/frontend/MeshShapes.h"
#include "app/frontend/QuadBatch.h"
#include "app/frontend/TextureCache.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"

namespace sl {
class Camera;
class Canvas;
class Component;
class CrossSection;
class GameObject;
class LensFlare;
class Light;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace sl

namespace starlume::frontend {

class UiRenderer;

class SceneRenderer {
public:
    static constexpr float kAmbient = 0.2f;

    SceneRenderer(TextureCache& textures, QuadBatch& batch);
    ~SceneRenderer();

    // Whether a camera will draw a stereo pair this frame.
    bool DrawsStereoPair();
    // Mono: a camera that asks for a stereo pair draws one view over its whole rect instead.
    void SetMono(bool mono) { mono_ = mono; }
    // Draws the scenes into the current framebuffer of `width` x `height` pixels; world-space
    // canvases are drawn through `ui` with each camera.
    void Render(int width, int height, UiRenderer& ui);

    // The window rectangle a camera draws to (pixels from the bottom-left).
    static sl::Rect ViewportOf(const sl::Camera& camera, int width, int height);

private:
    std::vector<sl::Camera*> cameras_; // reused every frame
    struct GpuMesh {
        std::unique_ptr<VertexBuffer> buffer;
        GLsizei indexCount = 0;
        bool closed = false; // a solid whose back faces are always hidden behind its front
    };
    struct MeshItem {
        sl::MeshRenderer* renderer;
        bool clipped;
        sl::Vector4 plane; // normal xyz, offset w
        // From the material's shader name, read once a frame.
        bool transparent, additive, unlit, skybox, backdrop;
    };
    // The lights the mesh shader gets, gathered once a frame.
    struct Lights {
        float position[4 * MeshVariant::kMaxLights] = {}; // xyz, w: 0 directional (xyz its direction), 1 point
        float color[3 * MeshVariant::kMaxLights] = {};
        float range[MeshVariant::kMaxLights] = {};
        int count = 0;
        bool anyPoint = false;
    };
    static MeshItem MeshItemOf(sl::MeshRenderer* renderer);
    // What the collection does with a component (ComponentKinds.h).
    enum class DrawnKind { None, Mesh, Line, Trail, Sprite, Particles, Flare, Light, CrossSection, Card };
    static DrawnKind DrawnKindOf(const sl::Component& component);
    void CollectLights();
    MeshProgram* UseMeshProgram(const MeshVariant& variant, const sl::Matrix4x4& viewProj);
    void Collect();
    void CollectTree(sl::GameObject* go, bool onUnseenCard);
    bool IsStereoPair(const sl::Camera& camera) const;
    void DrawCamera(sl::Camera& camera, sl::Rect viewport, float eyeShift, bool drawBackground, UiRenderer& ui);
    void UploadBackground();
    void DrawBackground(sl::Rect viewport);
    // The opaque sky spheres, the other opaque meshes, or the see-through ones.
    enum class MeshPass { Sky, Opaque, Transparent };
    // Whether the pass draws the item in the camera being drawn.
    bool Draws(const MeshItem& item, MeshPass pass) const;
    void DrawMeshes(const sl::Matrix4x4& viewProj, MeshPass pass);
    // The sky pass, drawn or copied from the view's kept picture; `keepable` when the view clears
    // to `background` with nothing else behind the sky.
    void DrawSky(const sl::Matrix4x4& viewProj, sl::Rect viewport, sl::Color background, bool keepable);
    // Everything the sky pass would draw, into `key`; false when there is no sky in the view.
    bool DescribeSky(SkyKey& key, const sl::Matrix4x4& viewProj, sl::Rect viewport, sl::Color background);
    void DrawLines(const sl::Matrix4x4& viewProj, sl::Vector3 eye);
    void DrawTrails(const sl::Matrix4x4& viewProj, sl::Vector3 eye);
    void DrawSprites(const sl::Matrix4x4& viewProj, const sl::Camera& camera);
    void DrawParticles(const sl::Matrix4x4& viewProj, const sl::Camera& camera);
    void DrawFlares(const sl::Camera& camera, sl::Rect viewport);
    void StepEffects();
    bool Visible(const sl::Component* c) const;
    const GpuMesh& MeshFor(const std::string& kind);
    // The built-in sphere cut as finely as its size on screen needs (SphereDetail.h).
    const GpuMesh& SphereFor(const sl::Matrix4x4& model);
    static GpuMesh Upload(const MeshData& data, bool closed);
    void Ribbon(const std::vector<sl::Vector3>& points, sl::Vector3 eye, float startWidth, float endWidth,
                sl::Color startColor, sl::Color endColor, const sl::Material* material, bool loop);

    TextureCache& textures_;
    QuadBatch& batch_;
    MeshPrograms meshPrograms_;
    MeshProgram* currentProgram_ = nullptr;
    std::uint64_t pass_ = 0;
    Lights lights_;
    std::unordered_map<std::string, GpuMesh> meshes_;
    std::unordered_map<std::string, bool> missingMeshes_;
    bool mono_ = false;
    Texture2D cameraTexture_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    std::uint64_t cameraSerial_ = 0;
    bool cameraFrameReady_ = false;

    // Collected once a frame; capacity kept between frames.
    std::vector<MeshItem> meshItems_;
    std::vector<sl::LineRenderer*> lines_;
    std::vector<sl::TrailRenderer*> trails_;
    std::vector<sl::SpriteRenderer*> sprites_;
    std::vector<sl::ParticleSystem*> particleSystems_;
    std::vector<sl::LensFlare*> flares_;
    std::vector<sl::Light*> lightComponents_;
    std::vector<sl::CrossSection*> crossSections_;
    std::vector<sl::Vector3> scratchPoints_;
    ComponentKinds<DrawnKind> kinds_;

    struct TrailState {
        sl::Ref<sl::TrailRenderer> owner;
        TrailHistory history;
        bool seen = false;
    };
    struct ParticleState {
        sl::Ref<sl::ParticleSystem> owner;
        ParticleSimulation simulation{1};
        bool seen = false;
    };
    std::unordered_map<const void*, TrailState> trailStates_;
    std::unordered_map<const void*, ParticleState> particleStates_;
    double lastEffectTime_ = -1;
    int cullingMask_ = ~0; // of the camera being drawn
    // The camera being drawn, for the spheres' detail; the coarser cuts, made on first use.
    float sphereFocalPixels_ = 0;
    sl::Vector3 sphereEye_, sphereForward_;
    std::array<GpuMesh, 2> coarseSpheres_;
    KeptSky keptSky_;
    int skyViews_ = 0; // views with a sky drawn so far this frame
};

} // namespace starlume::frontend
