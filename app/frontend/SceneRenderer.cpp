#include "app/frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frontend/MeshShapes.h"
#include "app/frontend/MeshSources.h"
#include "app/frontend/ObjMesh.h"
#include "app/frontend/Shaders.h"
#include "app/frontend/SphereDetail.h"
#include "app/frontend/UiRenderer.h"
#include "content/PackResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"
#include "platform/tracking/ArCameraFit.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume::frontend {
namespace {

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

bool IsUnlit(const sl::Material* m) {
    return m && (Contains(m->shader, "Unlit") || Contains(m->shader, "Sprite") || Contains(m->shader, "Particles") ||
                 Contains(m->shader, "UI") || Contains(m->shader, "Skybox"));
}

bool IsAdditive(const sl::Material* m) { return m && Contains(m->shader, "Additive"); }

bool IsTransparent(const sl::Material* m) {
    return m &&
           (m->color().a < 1 || Contains(m->shader, "Transparent") || Contains(m->shader, "Fade") || IsAdditive(m));
}

const sl::TextureSlot* MainTexture(const sl::Material* m) {
    if (!m) return nullptr;
    auto it = m->textures.find("_MainTex");
    return it != m->textures.end() && !it->second.texture.empty() ? &it->second : nullptr;
}

bool IsSkybox(const sl::Material* m) { return m && Contains(m->shader, "Skybox"); }

// The space backdrop: the camera picture takes its place. Left out, its nested spheres cost the
// software renderer three blended passes over the whole window each frame for a veil too faint
// to see.
bool IsBackdrop(const sl::Material* m) { return m && Contains(m->shader, "Backdrop"); }

// Sprites of a billboard material turn their face to the camera (glows, comas, galaxies).
bool IsBillboard(const sl::Material* m) { return m && Contains(m->shader, "Billboard"); }

// A material's tint: particle-style materials carry it as "_TintColor", the others as "_Color".
sl::Color TintOf(const sl::Material* m) {
    if (!m) return sl::Color::White();
    if (auto it = m->colors.find("_TintColor"); it != m->colors.end()) return it->second;
    return m->color();
}

sl::Color EmissionOf(const sl::Material* m) {
    return m && m->colors.count("_EmissionColor") ? m->GetColor("_EmissionColor") : sl::Color::Black();
}

// The flat colour of a clipped mesh's cut face: "_CrossColor", or the tint.
sl::Color CrossColorOf(const sl::Material* m, sl::Color tint) {
    return m && m->colors.count("_CrossColor") ? m->GetColor("_CrossColor") : tint;
}

void AddColor(SkyKey& key, sl::Color c) {
    key.Add(c.r);
    key.Add(c.g);
    key.Add(c.b);
    key.Add(c.a);
}

sl::Color Times(sl::Color a, sl::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The inverse transpose of the upper 3x3 of a model matrix, column-major: its cofactors over its
// determinant (the cofactor rows are cross products of the matrix's rows), without a 4x4 inverse.
void NormalMatrix(const sl::Matrix4x4& model, float out[9]) {
    const sl::Vector3 r0{model.at(0, 0), model.at(0, 1), model.at(0, 2)};
    const sl::Vector3 r1{model.at(1, 0), model.at(1, 1), model.at(1, 2)};
    const sl::Vector3 r2{model.at(2, 0), model.at(2, 1), model.at(2, 2)};
    const sl::Vector3 c0 = sl::Vector3::Cross(r1, r2), c1 = sl::Vector3::Cross(r2, r0), c2 = sl::Vector3::Cross(r0, r1);
    const float det = sl::Vector3::Dot(r0, c0);
    const float inv = det != 0 ? 1 / det : 0;
    const sl::Vector3 rows[3] = {c0 * inv, c1 * inv, c2 * inv}; // row r of the normal matrix
    for (int c = 0; c < 3; ++c) {
        out[c * 3 + 0] = (&rows[0].x)[c];
        out[c * 3 + 1] = (&rows[1].x)[c];
        out[c * 3 + 2] = (&rows[2].x)[c];
    }
}

// A model matrix with a negative determinant (an odd number of mirrored axes) turns its
// triangles' winding around on screen.
bool Mirrors(const sl::Matrix4x4& m) {
    const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                      m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                      m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0;
}

sl::Matrix4x4 Projection(const sl::Camera& camera, float aspect) { return camera.ProjectionFor(aspect); }

void SetBlend(bool additive) {
    glEnable(GL_BLEND);
    if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures, QuadBatch& batch) : textures_(textures), batch_(batch) {
    meshPrograms_.Get(MeshVariant{}); // the common variant, built (or its error logged) at start
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Visible(const sl::Component* c) const {
    return (cullingMask_ & (1 << (c->gameObject()->layer() & 31))) != 0;
}

sl::Rect SceneRenderer::ViewportOf(const sl::Camera& camera, int width, int height) {
    sl::Rect r = camera.rect;
    bool whole = r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1;
    if (whole && camera.stereoEye == sl::StereoEye::Left) r = {0, 0, 0.5f, 1};
    if (whole && camera.stereoEye == sl::StereoEye::Right) r = {0.5f, 0, 0.5f, 1};
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    float x0 = std::clamp(r.x, 0.f, 1.f) * w, y0 = std::clamp(r.y, 0.f, 1.f) * h;
    float x1 = std::clamp(r.x + r.width, 0.f, 1.f) * w, y1 = std::clamp(r.y + r.height, 0.f, 1.f) * h;
    return {std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0)};
}

SceneRenderer::DrawnKind SceneRenderer::DrawnKindOf(const sl::Component& c) {
    if (dynamic_cast<const sl::MeshRenderer*>(&c)) return DrawnKind::Mesh;
    if (dynamic_cast<const sl::LineRenderer*>(&c)) return DrawnKind::Line;
    if (dynamic_cast<const sl::TrailRenderer*>(&c)) return DrawnKind::Trail;
    if (dynamic_cast<const sl::SpriteRenderer*>(&c)) return DrawnKind::Sprite;
    if (dynamic_cast<const sl::ParticleSystem*>(&c)) return DrawnKind::Particles;
    if (dynamic_cast<const sl::LensFlare*>(&c)) return DrawnKind::Flare;
    if (dynamic_cast<const sl::Light*>(&c)) return DrawnKind::Light;
    if (dynamic_cast<const sl::CrossSection*>(&c)) return DrawnKind::CrossSection;
    if (dynamic_cast<const tracking::ImageTargetBehaviour*>(&c)) return DrawnKind::Card;
    return DrawnKind::None;
}

void SceneRenderer::CollectTree(sl::GameObject* go, bool onUnseenCard) {
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    // A card the camera does not see shows nothing: its renderers are switched off, and its
    // particle systems, which have no renderer of their own, are left out here.
    for (const auto& c : go->components())
        if (!c->IsPendingDestroy() && kinds_.Of(*c, DrawnKindOf) == DrawnKind::Card) {
            onUnseenCard = !tracking::IsFound(static_cast<tracking::ImageTargetBehaviour*>(c.get())->status());
            break;
        }
    for (const auto& c : go->components()) {
        sl::Component* comp = c.get();
        if (comp->IsPendingDestroy() || !comp->enabled()) continue;
        switch (kinds_.Of(*comp, DrawnKindOf)) {
        case DrawnKind::Mesh: meshItems_.push_back(MeshItemOf(static_cast<sl::MeshRenderer*>(comp))); break;
        case DrawnKind::Line: lines_.push_back(static_cast<sl::LineRenderer*>(comp)); break;
        case DrawnKind::Trail: trails_.push_back(static_cast<sl::TrailRenderer*>(comp)); break;
        case DrawnKind::Sprite: sprites_.push_back(static_cast<sl::SpriteRenderer*>(comp)); break;
        case DrawnKind::Particles:
            if (!onUnseenCard) particleSystems_.push_back(static_cast<sl::ParticleSystem*>(comp));
            break;
        case DrawnKind::Flare: flares_.push_back(static_cast<sl::LensFlare*>(comp)); break;
        case DrawnKind::Light: lightComponents_.push_back(static_cast<sl::Light*>(comp)); break;
        case DrawnKind::CrossSection: crossSections_.push_back(static_cast<sl::CrossSection*>(comp)); break;
        case DrawnKind::Card:
        case DrawnKind::None: break;
        }
    }
    for (sl::Transform* child : go->transform()->children()) CollectTree(child->gameObject(), onUnseenCard);
}

void SceneRenderer::Collect() {
    meshItems_.clear();
    lines_.clear();
    trails_.clear();
    sprites_.clear();
    particleSystems_.clear();
    flares_.clear();
    lightComponents_.clear();
    crossSections_.clear();
    sl::World::Get().scenes().ForEachLoadedScene([this](const sl::Scene& scene) {
        for (sl::GameObject* root : scene.roots()) CollectTree(root, false);
    });
    if (crossSections_.empty()) return;
    // A mesh on a cutaway layer, or below one, is clipped by that layer's plane.
    for (MeshItem& item : meshItems_) {
        for (sl::CrossSection* cs : crossSections_) {
            sl::GameObject* plane = cs->plane.get();
            if (!plane || !cs->isActiveAndEnabled()) continue;
            bool onLayer = false;
            for (const auto& layer : cs->layers)
                if (layer.get() && item.renderer->transform()->IsChildOf(layer->transform())) onLayer = true;
            if (!onLayer) continue;
            sl::Vector3 n = plane->transform()->up().Normalized();
            sl::Vector3 p = plane->transform()->position();
            item.clipped = true;
            item.plane = {n.x, n.y, n.z, -sl::Vector3::Dot(n, p)};
            break;
        }
    }
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::string& kind) {
    if (auto it = meshes_.find(kind); it != meshes_.end()) return it->second;
    std::string error;
    std::optional<MeshData> data;
    if (kind.starts_with(packs::kPackResourcePrefix)) {
        // A pack's mesh, read from its archive in memory.
        if (auto bytes = packs::PackResources::Shared().Read(kind)) data = ParseObjMesh(*bytes, error);
        else error = "not in its pack";
    } else {
        data = MeshOfKind(kind, error);
    }
    if (!data) {
        if (!missingMeshes_[kind]) {
            missingMeshes_[kind] = true;
            sl::log::Warn("mesh {} is not available{}; drawing a plain sphere in its place", kind,
                          error.empty() ? "" : " (" + error + ")");
        }
        return MeshFor("sphere");
    }
    // Quads, planes, rings and dishes are seen from both sides; shape models are closed solids.
    const bool closed = kind == "sphere" || kind == "cube" || kind == "cylinder" || kind.starts_with("model:");
    return meshes_.emplace(kind, Upload(*data, closed)).first->second;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data, bool closed) {
    GpuMesh mesh;
    mesh.buffer = std::make_unique<VertexBuffer>();
    mesh.buffer->UploadVertices(data.vertices.data(), data.vertices.size(), GL_STATIC_DRAW);
    mesh.buffer->Attribute(0, 3, MeshData::kFloatsPerVertex, 0);
    mesh.buffer->Attribute(1, 3, MeshData::kFloatsPerVertex, 3);
    mesh.buffer->Attribute(2, 2, MeshData::kFloatsPerVertex, 6);
    mesh.buffer->UploadIndices(data.indices.data(), data.indices.size());
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.closed = closed;
    return mesh;
}

const SceneRenderer::GpuMesh& SceneRenderer::SphereFor(const sl::Matrix4x4& model) {
    const GpuMesh& finest = MeshFor("sphere");
    if (sphereFocalPixels_ <= 0) return finest;
    // The sphere's radius is half its largest axis; its outline on screen, seen from its depth
    // in front of the eye (less its radius, so that a sphere off the axis is not underrated).
    float axis = 0;
    for (int c = 0; c < 3; ++c)
        axis = std::max(axis, sl::Vector3{model.at(0, c), model.at(1, c), model.at(2, c)}.Magnitude());
    const float radius = 0.5f * axis;
    const sl::Vector3 centre{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    const float depth = sl::Vector3::Dot(centre - sphereEye_, sphereForward_) - radius;
    if (depth <= 0) return finest;
    const int cut = SphereCutFor(radius / depth * sphereFocalPixels_);
    if (cut == kSphereCutCount - 1) return finest;
    GpuMesh& coarse = coarseSpheres_[static_cast<std::size_t>(cut)];
    if (!coarse.buffer)
        coarse = Upload(MakeSphere(kSphereCuts[cut].longitudeSegments, kSphereCuts[cut].latitudeSegments), true);
    return coarse;
}

void SceneRenderer::Render(int width, int height, UiRenderer& ui) {
    skyViews_ = 0;
    Collect();
    CollectLights();
    StepEffects();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    sl::Camera::AllCameras(cameras_);
    const std::vector<sl::Camera*>& cameras = cameras_;
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    if (cameras.empty() || cameras.front()->clearFlags == sl::CameraClearFlags::Depth ||
        cameras.front()->clearFlags == sl::CameraClearFlags::Nothing)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    UploadBackground();
    bool backgroundPending = cameraFrameReady_;
    for (sl::Camera* camera : cameras) {
        bool clears = camera->clearFlags == sl::CameraClearFlags::Skybox ||
                      camera->clearFlags == sl::CameraClearFlags::SolidColor;
        const sl::Rect whole = ViewportOf(*camera, width, height);
        if (IsStereoPair(*camera)) {
            // Each eye draws the whole scene into its half, over the camera picture when the
            // tracking kit shows it (the mixed mode), even if a camera before drew it already.
            const bool picture = cameraFrameReady_ && clears && tracking::TrackingKit::Instance().cameraImageShown();
            const float half = camera->stereoHalfSeparation;
            const float left = std::round(whole.width * 0.5f);
            DrawCamera(*camera, {whole.x, whole.y, left, whole.height}, -half, picture, ui);
            DrawCamera(*camera, {whole.x + left, whole.y, whole.width - left, whole.height}, half, picture, ui);
        } else {
            DrawCamera(*camera, whole, 0, backgroundPending && clears, ui);
        }
        if (clears) backgroundPending = false;
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

bool SceneRenderer::DrawsStereoPair() {
    sl::Camera::AllCameras(cameras_);
    for (const sl::Camera* camera : cameras_)
        if (IsStereoPair(*camera)) return true;
    return false;
}

bool SceneRenderer::IsStereoPair(const sl::Camera& camera) const {
    const sl::Rect r = camera.rect;
    return !mono_ && camera.stereoHalfSeparation > 0 && camera.stereoEye == sl::StereoEye::Mono && r.x == 0 &&
           r.y == 0 && r.width == 1 && r.height == 1;
}

void SceneRenderer::DrawCamera(sl::Camera& camera, sl::Rect vp, float eyeShift, bool drawBackground, UiRenderer& ui) {
    if (vp.width <= 0 || vp.height <= 0) return;
    auto x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
    auto w = static_cast<GLsizei>(vp.width), h = static_cast<GLsizei>(vp.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    switch (camera.clearFlags) {
    case sl::CameraClearFlags::Skybox:
    case sl::CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case sl::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case sl::CameraClearFlags::Nothing: break;
    }
    if (drawBackground) DrawBackground(vp);

    // An eye of a stereo pair sits `eyeShift` along the camera's right axis: its view is the
    // camera's, moved the other way.
    const sl::Matrix4x4 shift = sl::Matrix4x4::TRS({-eyeShift, 0, 0}, sl::Quaternion::Identity(), sl::Vector3::One());
    const sl::Matrix4x4 projection = Projection(camera, vp.width / vp.height);
    sl::Matrix4x4 viewProj = projection * shift * camera.worldToCameraMatrix();
    sl::Vector3 eye = camera.transform()->position() + camera.transform()->right() * eyeShift;
    cullingMask_ = camera.cullingMask;
    // Pixels per unit of size at unit depth, for the spheres' detail (orthographic views keep
    // the finest).
    sphereFocalPixels_ =
        camera.orthographic
            ? 0
            : std::max(std::abs(projection.at(0, 0)) * vp.width, std::abs(projection.at(1, 1)) * vp.height) * 0.5f;
    sphereEye_ = eye;
    sphereForward_ = camera.transform()->forward().Normalized();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky first, behind everything: it hides nothing, so it is drawn without the depth test
    // (the software renderer then fills it as a plain textured pass), and the solids over it.
    glDisable(GL_DEPTH_TEST);
    const bool clearsColour =
        camera.clearFlags == sl::CameraClearFlags::Skybox || camera.clearFlags == sl::CameraClearFlags::SolidColor;
    DrawSky(viewProj, vp, camera.backgroundColor, clearsColour && !drawBackground);
    glEnable(GL_DEPTH_TEST);
    DrawMeshes(viewProj, MeshPass::Opaque);

    glDepthMask(GL_FALSE);
    SetBlend(false);
    DrawMeshes(viewProj, MeshPass::Transparent);
    DrawLines(viewProj, eye);
    DrawTrails(viewProj, eye);
    DrawSprites(viewProj, camera);
    DrawParticles(viewProj, camera);
    batch_.Flush();
    glDepthMask(GL_TRUE);
    ui.DrawWorldCanvases(viewProj, camera);
    glDisable(GL_DEPTH_TEST);
    DrawFlares(camera, vp);
    batch_.Flush();
    glDisable(GL_BLEND);
}

void SceneRenderer::UploadBackground() {
    cameraFrameReady_ = false;
    const auto* kit = sl::FindService<tracking::TrackingKit>();
    std::optional<tracking::CameraPicture> picture = kit ? kit->BackgroundPicture() : std::nullopt;
    if (!picture || !picture->rgb || picture->width <= 0 || picture->height <= 0) return;
    if (picture->serial != cameraSerial_ || !cameraTexture_.valid() || picture->width != pictureWidth_ ||
        picture->height != pictureHeight_) {
        cameraTexture_.UploadRgb(picture->width, picture->height, picture->rgb);
        cameraSerial_ = picture->serial;
        pictureWidth_ = picture->width;
        pictureHeight_ = picture->height;
    }
    cameraFrameReady_ = true;
}

void SceneRenderer::DrawBackground(sl::Rect viewport) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The part of the picture that covers the viewport; the batch's v runs up from the picture's
    // bottom row.
    const tracking::PictureCover cover =
        tracking::CoverViewport(pictureWidth_, pictureHeight_, viewport.width, viewport.height);
    const float w = cover.scale * static_cast<float>(pictureWidth_),
                h = cover.scale * static_cast<float>(pictureHeight_);
    const float u0 = -cover.left / w, u1 = (viewport.width - cover.left) / w;
    const float vTop = 1 + cover.top / h, vBottom = 1 - (viewport.height - cover.top) / h;
    batch_.Begin(sl::Matrix4x4::Identity(), cameraTexture_);
    sl::Color white = sl::Color::White();
    batch_.Quad({{-1, -1, 0}, {u0, vBottom}, white}, {{1, -1, 0}, {u1, vBottom}, white}, {{1, 1, 0}, {u1, vTop}, white},
                {{-1, 1, 0}, {u0, vTop}, white});
    batch_.Flush();
}

SceneRenderer::MeshItem SceneRenderer::MeshItemOf(sl::MeshRenderer* renderer) {
    const sl::Material* mat = renderer->sharedMaterial();
    MeshItem item{};
    item.renderer = renderer;
    item.transparent = IsTransparent(mat);
    item.additive = IsAdditive(mat);
    item.unlit = IsUnlit(mat);
    item.skybox = IsSkybox(mat);
    item.backdrop = IsBackdrop(mat);
    return item;
}

void SceneRenderer::CollectLights() {
    // Up to four lights; a scene without lights is lit from the viewer's side.
    Lights& l = lights_;
    l = Lights{};
    for (sl::Light* light : lightComponents_) {
        if (l.count == MeshVariant::kMaxLights) break;
        const int i = l.count;
        sl::Color c = light->color * light->intensity;
        if (light->type == sl::LightType::Directional) {
            sl::Vector3 f = light->transform()->forward().Normalized();
            l.position[i * 4 + 0] = f.x, l.position[i * 4 + 1] = f.y, l.position[i * 4 + 2] = f.z;
            l.position[i * 4 + 3] = 0;
        } else {
            sl::Vector3 p = light->transform()->position();
            l.position[i * 4 + 0] = p.x, l.position[i * 4 + 1] = p.y, l.position[i * 4 + 2] = p.z;
            l.position[i * 4 + 3] = 1;
            l.anyPoint = true;
        }
        l.color[i * 3 + 0] = c.r, l.color[i * 3 + 1] = c.g, l.color[i * 3 + 2] = c.b;
        l.range[i] = light->range;
        ++l.count;
    }
    if (l.count == 0) {
        if (sl::Camera* main = sl::Camera::main()) {
            sl::Vector3 f = main->transform()->forward().Normalized();
            l.position[0] = f.x, l.position[1] = f.y, l.position[2] = f.z;
        } else {
            l.position[2] = 1;
        }
        l.color[0] = l.color[1] = l.color[2] = 1 - kAmbient;
        l.count = 1;
    }
}

bool SceneRenderer::Draws(const MeshItem& item, MeshPass meshPass) const {
    const bool transparentPass = meshPass == MeshPass::Transparent;
    if (item.transparent != transparentPass || !Visible(item.renderer)) return false;
    if (!transparentPass && item.skybox != (meshPass == MeshPass::Sky)) return false;
    if (cameraFrameReady_ && item.backdrop) return false;
    // A see-through mesh faded out to nothing (the card scene's backdrop while no card is in
    // view) leaves every pixel as it was: its blended passes over the window are skipped.
    return !(transparentPass && TintOf(item.renderer->sharedMaterial()).a <= 0);
}

bool SceneRenderer::DescribeSky(SkyKey& key, const sl::Matrix4x4& viewProj, sl::Rect vp, sl::Color background) {
    bool any = false;
    for (const MeshItem& item : meshItems_) {
        if (!Draws(item, MeshPass::Sky)) continue;
        any = true;
        const sl::MeshRenderer* r = item.renderer;
        const sl::Material* mat = r->sharedMaterial();
        const sl::Matrix4x4& model = r->transform()->localToWorldMatrix();
        const GpuMesh& mesh = r->mesh == "sphere" ? SphereFor(model) : MeshFor(r->mesh);
        key.Add(r);
        key.Add(&mesh);
        key.Add(mesh.indexCount);
        key.Add(model.m, 16);
        const sl::Color tint = TintOf(mat);
        AddColor(key, tint);
        AddColor(key, EmissionOf(mat));
        const sl::TextureSlot* slot = MainTexture(mat);
        key.Add(slot ? &textures_.Get(slot->texture) : &textures_.White());
        if (slot) {
            key.Add(slot->offset.x);
            key.Add(slot->offset.y);
            key.Add(slot->scale.x);
            key.Add(slot->scale.y);
        }
        key.Add(item.clipped);
        if (item.clipped) {
            key.Add(&item.plane.x, 4);
            AddColor(key, CrossColorOf(mat, tint));
        }
        key.Add(item.unlit);
        if (!item.unlit) {
            key.Add(lights_.position, std::size(lights_.position));
            key.Add(lights_.color, std::size(lights_.color));
            key.Add(lights_.range, std::size(lights_.range));
            key.Add(lights_.count);
        }
    }
    if (!any) return false;
    key.Add(vp.width);
    key.Add(vp.height);
    key.Add(viewProj.m, 16);
    AddColor(key, background);
    return true;
}

void SceneRenderer::DrawSky(const sl::Matrix4x4& viewProj, sl::Rect vp, sl::Color background, bool keepable) {
    if (!DescribeSky(keptSky_.NewKey(), viewProj, vp, background)) return; // no sky in this view
    const int view = skyViews_++;
    switch (keptSky_.Next(view, keepable)) {
    case SkyAction::DrawDirectly: DrawMeshes(viewProj, MeshPass::Sky); break;
    case SkyAction::DrawAndKeep:
        DrawMeshes(viewProj, MeshPass::Sky);
        keptSky_.Keep(view, vp);
        break;
    case SkyAction::CopyKept: keptSky_.CopyKept(view, vp); break;
    }
}

MeshProgram* SceneRenderer::UseMeshProgram(const MeshVariant& variant, const sl::Matrix4x4& viewProj) {
    MeshProgram* p = meshPrograms_.Get(variant);
    if (!p) return nullptr;
    if (p == currentProgram_) return p;
    p->program.Use();
    currentProgram_ = p;
    if (p->pass == pass_) return p;
    p->pass = pass_;
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, viewProj.m);
    glUniform1i(p->texture, 0);
    glUniform3f(p->ambient, kAmbient, kAmbient, kAmbient);
    glUniform4fv(p->lightPos, MeshVariant::kMaxLights, lights_.position);
    glUniform3fv(p->lightColor, MeshVariant::kMaxLights, lights_.color);
    glUniform1fv(p->lightRange, MeshVariant::kMaxLights, lights_.range);
    return p;
}

void SceneRenderer::DrawMeshes(const sl::Matrix4x4& viewProj, MeshPass meshPass) {
    const bool transparentPass = meshPass == MeshPass::Transparent;
    ++pass_; // every program sets this pass's view and lights again when first used in it
    currentProgram_ = nullptr;
    bool culling = false;
    for (const MeshItem& item : meshItems_) {
        if (!Draws(item, meshPass)) continue;
        sl::MeshRenderer* r = item.renderer;
        const MeshVariant variant{
            .clip = item.clipped, .lit = !item.unlit, .lights = lights_.count, .pointLights = lights_.anyPoint};
        MeshProgram* program = UseMeshProgram(variant, viewProj);
        if (!program) continue;
        const sl::Material* mat = r->sharedMaterial();
        if (transparentPass) SetBlend(item.additive);
        const sl::Matrix4x4& model = r->transform()->localToWorldMatrix();
        const GpuMesh& mesh = r->mesh == "sphere" ? SphereFor(model) : MeshFor(r->mesh);
        // Opaque solids skip their hidden back half. See-through ones show it through the front,
        // a cross-section shows the inside through the cut, and a sky sphere is seen from inside.
        const bool cull = !transparentPass && mesh.closed && !item.clipped && !item.skybox;
        if (cull != culling) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = cull;
        }
        // The cut face of a clipped mesh is its back faces, so the winding matters there too.
        if (cull || item.clipped) glFrontFace(Mirrors(model) ? GL_CW : GL_CCW);
        float normal[9];
        NormalMatrix(model, normal);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
        sl::Color c = TintOf(mat);
        glUniform4f(program->color, c.r, c.g, c.b, c.a);
        const sl::Color e = EmissionOf(mat);
        glUniform3f(program->emission, e.r, e.g, e.b);
        const sl::TextureSlot* slot = MainTexture(mat);
        if (slot) glUniform4f(program->textureST, slot->offset.x, slot->offset.y, slot->scale.x, slot->scale.y);
        else glUniform4f(program->textureST, 0, 0, 1, 1);
        if (item.clipped) {
            glUniform4f(program->clipPlane, item.plane.x, item.plane.y, item.plane.z, item.plane.w);
            const sl::Color cut = CrossColorOf(mat, c);
            glUniform4f(program->crossColor, cut.r, cut.g, cut.b, cut.a);
        }
        (slot ? textures_.Get(slot->texture) : textures_.White()).Bind(0);
        mesh.buffer->Bind();
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    if (culling) glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void SceneRenderer::Ribbon(const std::vector<sl::Vector3>& pts, sl::Vector3 eye, float startWidth, float endWidth,
                           sl::Color startColor, sl::Color endColor, const sl::Material* material, bool loop) {
    std::size_t n = pts.size();
    if (n < 2) return;
    const sl::TextureSlot* slot = MainTexture(material);
    sl::Color tint = TintOf(material);
    sl::Vector2 offset = slot ? slot->offset : sl::Vector2{};
    sl::Vector2 scale = slot ? slot->scale : sl::Vector2{1, 1};
    batch_.SetTexture(slot ? textures_.Get(slot->texture) : textures_.White());
    float total = 0;
    for (std::size_t i = 1; i < n; ++i) total += sl::Vector3::Distance(pts[i - 1], pts[i]);
    if (loop) total += sl::Vector3::Distance(pts[n - 1], pts[0]);
    std::size_t segments = loop ? n : n - 1;
    float along = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        sl::Vector3 a = pts[i], b = pts[(i + 1) % n];
        float len = sl::Vector3::Distance(a, b);
        if (len <= 1e-6f) continue;
        float ta = total > 0 ? along / total : 0, tb = total > 0 ? (along + len) / total : 1;
        sl::Vector3 dir = (b - a) / len;
        sl::Vector3 side = sl::Vector3::Cross(dir, (eye - (a + b) * 0.5f).Normalized()).Normalized();
        float wa = (startWidth + (endWidth - startWidth) * ta) * 0.5f,
              wb = (startWidth + (endWidth - startWidth) * tb) * 0.5f;
        sl::Color ca = Times(sl::Color::LerpUnclamped(startColor, endColor, ta), tint);
        sl::Color cb = Times(sl::Color::LerpUnclamped(startColor, endColor, tb), tint);
        // The texture repeats once per world unit along the line, shifted by its offset (scrolled
        // dotted lines animate the offset).
        float ua = along * scale.x + offset.x, ub = (along + len) * scale.x + offset.x;
        batch_.Quad({a - side * wa, {ua, offset.y}, ca}, {b - side * wb, {ub, offset.y}, cb},
                    {b + side * wb, {ub, offset.y + scale.y}, cb}, {a + side * wa, {ua, offset.y + scale.y}, ca});
        along += len;
    }
}

void SceneRenderer::DrawLines(const sl::Matrix4x4& viewProj, sl::Vector3 eye) {
    if (lines_.empty()) return;
    batch_.Begin(viewProj, textures_.White());
    for (sl::LineRenderer* line : lines_) {
        if (!Visible(line)) continue;
        const std::vector<sl::Vector3>* pts = &line->positions;
        if (!line->useWorldSpace) {
            scratchPoints_.clear();
            for (const sl::Vector3& p : line->positions) scratchPoints_.push_back(line->transform()->TransformPoint(p));
            pts = &scratchPoints_;
        }
        const sl::Material* mat = line->sharedMaterial();
        SetBlend(IsAdditive(mat));
        Ribbon(*pts, eye, line->startWidth, line->endWidth, line->startColor, line->endColor, mat, line->loop);
        batch_.Flush();
    }
}

void SceneRenderer::DrawTrails(const sl::Matrix4x4& viewProj, sl::Vector3 eye) {
    if (trails_.empty()) return;
    batch_.Begin(viewProj, textures_.White());
    SetBlend(false);
    for (sl::TrailRenderer* trail : trails_) {
        if (!Visible(trail)) continue;
        auto it = trailStates_.find(trail);
        if (it == trailStates_.end()) continue;
        scratchPoints_.clear();
        // Newest first, so the trail is widest at its emitter.
        const auto& history = it->second.history.points();
        for (auto p = history.rbegin(); p != history.rend(); ++p) scratchPoints_.push_back(p->position);
        // Fades from the emitter to the tail, tinted by the material.
        Ribbon(scratchPoints_, eye, trail->startWidth, trail->endWidth, sl::Color::White(),
               sl::Color::White().WithAlpha(0), trail->sharedMaterial(), false);
    }
    batch_.Flush();
}

void SceneRenderer::DrawSprites(const sl::Matrix4x4& viewProj, const sl::Camera& camera) {
    if (sprites_.empty()) return;
    batch_.Begin(viewProj, textures_.White());
    bool additive = false;
    SetBlend(additive);
    const sl::Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    for (sl::SpriteRenderer* s : sprites_) {
        if (!Visible(s)) continue;
        const sl::Material* mat = s->sharedMaterial();
        if (IsAdditive(mat) != additive) {
            batch_.Flush();
            additive = IsAdditive(mat);
            SetBlend(additive);
        }
        sl::Color c = Times(s->color, TintOf(mat));
        batch_.SetTexture(s->sprite.empty() ? textures_.White() : textures_.Get(s->sprite));
        const sl::Transform* t = s->transform();
        sl::Vector3 p0, p1, p2, p3;
        if (IsBillboard(mat)) {
            // Its own size, turned to face the camera about its centre.
            const sl::Vector3 size = t->lossyScale(), at = t->position();
            const sl::Vector3 rx = right * (0.5f * std::abs(size.x)), uy = up * (0.5f * std::abs(size.y));
            p0 = at - rx - uy, p1 = at + rx - uy, p2 = at + rx + uy, p3 = at - rx + uy;
        } else {
            p0 = t->TransformPoint({-0.5f, -0.5f, 0}), p1 = t->TransformPoint({0.5f, -0.5f, 0});
            p2 = t->TransformPoint({0.5f, 0.5f, 0}), p3 = t->TransformPoint({-0.5f, 0.5f, 0});
        }
        batch_.Quad({p0, {0, 0}, c}, {p1, {1, 0}, c}, {p2, {1, 1}, c}, {p3, {0, 1}, c});
    }
    batch_.Flush();
    SetBlend(false);
}

void SceneRenderer::StepEffects() {
    const sl::World& world = sl::World::Get();
    double now = world.time.time;
    float dt = lastEffectTime_ < 0 ? 0 : static_cast<float>(std::max(0.0, now - lastEffectTime_));
    lastEffectTime_ = now;
    for (auto& [key, state] : trailStates_) state.seen = false;
    for (auto& [key, state] : particleStates_) state.seen = false;
    for (sl::TrailRenderer* trail : trails_) {
        auto [it, fresh] = trailStates_.try_emplace(trail);
        TrailState& s = it->second;
        if (fresh || s.owner.get() != trail) {
            s = TrailState{};
            s.owner = sl::Ref<sl::TrailRenderer>(trail);
            s.history.clearCount = trail->clearCount;
        }
        if (s.history.clearCount != trail->clearCount) {
            s.history.Clear();
            s.history.clearCount = trail->clearCount;
        }
        s.history.Step(trail->transform()->position(), now, trail->time, trail->emitting);
        s.seen = true;
    }
    for (sl::ParticleSystem* ps : particleSystems_) {
        auto [it, fresh] = particleStates_.try_emplace(ps);
        ParticleState& s = it->second;
        if (fresh || s.owner.get() != ps) {
            s = ParticleState{sl::Ref<sl::ParticleSystem>(), ParticleSimulation(1), false};
            s.owner = sl::Ref<sl::ParticleSystem>(ps);
            s.simulation =
                ParticleSimulation(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ps) >> 4) | 1u);
        }
        // Particles are as big and as fast as their system is scaled in the world.
        s.simulation.Step(dt, ps->transform()->position(), ps->emissionRate, ps->isPlaying(),
                          std::abs(ps->transform()->lossyScale().x));
        s.seen = true;
    }
    std::erase_if(trailStates_, [](const auto& kv) { return !kv.second.seen; });
    std::erase_if(particleStates_, [](const auto& kv) { return !kv.second.seen; });
}

void SceneRenderer::DrawParticles(const sl::Matrix4x4& viewProj, const sl::Camera& camera) {
    if (particleSystems_.empty()) return;
    batch_.Begin(viewProj, textures_.Get("builtin:particle"));
    SetBlend(false);
    sl::Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    for (sl::ParticleSystem* ps : particleSystems_) {
        if (!Visible(ps)) continue;
        auto it = particleStates_.find(ps);
        if (it == particleStates_.end()) continue;
        for (const auto& p : it->second.simulation.particles()) {
            float life = p.age / ParticleSimulation::kLifetime;
            sl::Color c = ps->startColor.WithAlpha(ps->startColor.a * (1 - life));
            float h = ps->startSize * 0.5f * std::abs(ps->transform()->lossyScale().x);
            sl::Vector3 rx = right * h, uy = up * h;
            batch_.Quad({p.position - rx - uy, {0, 0}, c}, {p.position + rx - uy, {1, 0}, c},
                        {p.position + rx + uy, {1, 1}, c}, {p.position - rx + uy, {0, 1}, c});
        }
    }
    batch_.Flush();
}

void SceneRenderer::DrawFlares(const sl::Camera& camera, sl::Rect vp) {
    if (flares_.empty()) return;
    // Flares are glows in screen space over everything, sized by brightness.
    sl::Matrix4x4 pixels = sl::Matrix4x4::Orthographic(vp.height * 0.5f, vp.width / vp.height, -1, 1);
    sl::Matrix4x4 shift =
        sl::Matrix4x4::TRS({-vp.width * 0.5f, -vp.height * 0.5f, 0}, sl::Quaternion::Identity(), sl::Vector3::One());
    batch_.Begin(pixels * shift, textures_.Get("builtin:glow"));
    SetBlend(true);
    sl::Matrix4x4 viewProj = Projection(camera, vp.width / vp.height) * camera.worldToCameraMatrix();
    for (sl::LensFlare* flare : flares_) {
        if (!Visible(flare)) continue;
        sl::Vector3 view = camera.worldToCameraMatrix().MultiplyPoint3x4(flare->transform()->position());
        if (view.z <= camera.nearClipPlane) continue;
        sl::Vector3 ndc = viewProj.MultiplyPoint(flare->transform()->position());
        float x = (ndc.x + 1) * 0.5f * vp.width, y = (ndc.y + 1) * 0.5f * vp.height;
        float r = std::max(0.f, flare->brightness) * vp.height * 0.15f;
        sl::Color c = flare->color;
        batch_.Quad({{x - r, y - r, 0}, {0, 0}, c}, {{x + r, y - r, 0}, {1, 0}, c}, {{x + r, y + r, 0}, {1, 1}, c},
                    {{x - r, y + r, 0}, {0, 1}, c});
    }
    batch_.Flush();
    SetBlend(false);
}

} // namespace starlume::frontend
