#include "app/frontend/FrameSignature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"
#include "platform/tracking/ImageTargetBehaviour.h"

namespace starlume::frontend {

void FrameSignature::Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
}

void FrameSignature::MixText(const char* text, std::size_t size) {
    Mix(size);
    Mix(text, size);
}

void FrameSignature::Walk(sl::GameObject* go, bool onUnseenCard) {
    if (go->IsPendingDestroy()) return;
    // As the renderer leaves out the particles of a card the camera does not see, so does this.
    if (auto* card = go->GetComponent<tracking::ImageTargetBehaviour>())
        onUnseenCard = !tracking::IsFound(card->status());
    Mix(go);
    Mix(go->activeInHierarchy());
    if (!go->activeInHierarchy()) return;
    const sl::Transform* t = go->transform();
    // Where a thing is drawn is its world placement; objects that draw nothing may move freely
    // (a planet turning on a card the camera does not see). The layout of UI rectangles is
    // their own values, over the whole UI tree.
    auto placed = [&] { Mix(t->localToWorldMatrix()); };
    if (const sl::RectTransform* r = go->rectTransform()) {
        Mix(t->localScale());
        Mix(r->anchoredPosition());
        Mix(r->sizeDelta());
        Mix(r->anchorMin());
        Mix(r->anchorMax());
        Mix(r->pivot());
    }
    for (const auto& c : go->components()) {
        const sl::Component* comp = c.get();
        Mix(comp->enabled());
        if (const auto* renderer = dynamic_cast<const sl::Renderer*>(comp)) {
            if (!comp->enabled()) continue;
            if (const auto* line = dynamic_cast<const sl::LineRenderer*>(comp); line && line->positions.size() < 2)
                continue; // draws nothing, whatever its material does
            placed();
            for (const auto& material : renderer->sharedMaterials) {
                if (!material) continue;
                Mix(material.get());
                MixText(material->shader.data(), material->shader.size());
                for (const auto& [name, colour] : material->colors) Mix(colour);
                for (const auto& [name, value] : material->floats) Mix(value);
                for (const auto& [name, slot] : material->textures) {
                    MixText(slot.texture.data(), slot.texture.size());
                    Mix(slot.offset);
                    Mix(slot.scale);
                }
            }
            if (const auto* mesh = dynamic_cast<const sl::MeshRenderer*>(comp))
                MixText(mesh->mesh.data(), mesh->mesh.size());
            if (const auto* sprite = dynamic_cast<const sl::SpriteRenderer*>(comp)) {
                MixText(sprite->sprite.data(), sprite->sprite.size());
                Mix(sprite->color);
            }
            if (const auto* line = dynamic_cast<const sl::LineRenderer*>(comp)) {
                for (const sl::Vector3& p : line->positions) Mix(p);
                Mix(line->startWidth), Mix(line->endWidth), Mix(line->startColor), Mix(line->endColor);
            }
            if (dynamic_cast<const sl::TrailRenderer*>(comp) && comp->enabled()) animating_ = true;
        } else if (const auto* graphic = dynamic_cast<const sl::Graphic*>(comp)) {
            Mix(graphic->color);
            if (const auto* image = dynamic_cast<const sl::Image*>(comp)) {
                MixText(image->sprite.data(), image->sprite.size());
                Mix(image->fillAmount), Mix(image->type), Mix(image->fillMethod);
            }
            if (const auto* text = dynamic_cast<const sl::Text*>(comp)) {
                MixText(text->text.data(), text->text.size());
                Mix(text->fontSize), Mix(text->alignment), Mix(text->bold);
            }
        } else if (const auto* group = dynamic_cast<const sl::CanvasGroup*>(comp)) {
            Mix(group->alpha);
        } else if (const auto* canvas = dynamic_cast<const sl::Canvas*>(comp)) {
            Mix(canvas->renderMode), Mix(canvas->sortingOrder);
            if (canvas->renderMode == sl::RenderMode::WorldSpace) placed();
        } else if (const auto* field = dynamic_cast<const sl::InputField*>(comp)) {
            if (field->isFocused()) animating_ = true; // the caret blinks
        } else if (const auto* camera = dynamic_cast<const sl::Camera*>(comp)) {
            placed();
            Mix(camera->fieldOfView), Mix(camera->focalAspect), Mix(camera->lensShift), Mix(camera->rect);
            Mix(camera->backgroundColor), Mix(camera->clearFlags), Mix(camera->cullingMask), Mix(camera->depth);
        } else if (const auto* light = dynamic_cast<const sl::Light*>(comp)) {
            placed();
            Mix(light->color), Mix(light->intensity), Mix(light->range), Mix(light->type);
        } else if (const auto* particles = dynamic_cast<const sl::ParticleSystem*>(comp)) {
            if (comp->enabled() && !onUnseenCard) animating_ = true; // its particles move by themselves
            Mix(particles->startColor);
        } else if (const auto* flare = dynamic_cast<const sl::LensFlare*>(comp)) {
            placed();
            Mix(flare->brightness), Mix(flare->color);
        }
    }
    for (sl::Transform* child : t->children()) Walk(child->gameObject(), onUnseenCard);
}

std::uint64_t FrameSignature::Of(sl::World& world, std::uint64_t pictureSerial, int width, int height) {
    hash_ = 1469598103934665603ull;
    animating_ = false;
    Mix(pictureSerial), Mix(width), Mix(height);
    world.scenes().ForEachLoadedScene([this](const sl::Scene& scene) {
        Mix(&scene);
        for (sl::GameObject* root : scene.roots()) Walk(root, false);
    });
    return hash_;
}

} // namespace starlume::frontend
