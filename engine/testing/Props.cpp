#include "engine/testing/Props.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"

namespace sl {

namespace {
const char* const kProps[] = {"active",
                              "activeSelf",
                              "text",
                              "color",
                              "alpha",
                              "interactable",
                              "value",
                              "isOn",
                              "fill",
                              "position",
                              "localPosition",
                              "localScale",
                              "localEuler",
                              "rendererEnabled",
                              "colliderEnabled",
                              "audioPlaying",
                              "audioClip",
                              "audioTime",
                              "audioVolume",
                              nullptr};

PropResult Missing(GameObject* go, std::string_view what) {
    return {std::nullopt, FullPath(go) + " has no " + std::string(what)};
}
} // namespace

const char* const* PropNames() { return kProps; }

PropResult GetProp(GameObject* go, std::string_view prop) {
    using nlohmann::json;
    if (prop == "active") return {json(go->activeInHierarchy()), {}};
    if (prop == "activeSelf") return {json(go->activeSelf()), {}};
    Transform* t = go->transform();
    if (prop == "position") return {ToJson(t->position()), {}};
    if (prop == "localPosition") return {ToJson(t->localPosition()), {}};
    if (prop == "localScale") return {ToJson(t->localScale()), {}};
    if (prop == "localEuler") return {ToJson(t->localEulerAngles()), {}};
    if (prop == "text") {
        if (auto* tx = go->GetComponent<Text>()) return {json(tx->text), {}};
        if (auto* f = go->GetComponent<InputField>()) return {json(f->displayText()), {}};
        if (auto* tx = go->GetComponentInChildren<Text>(true)) return {json(tx->text), {}};
        return Missing(go, "Text");
    }
    if (prop == "color") {
        if (auto* g = go->GetComponent<Graphic>()) return {ToJson(g->color), {}};
        if (auto* s = go->GetComponent<SpriteRenderer>()) return {ToJson(s->color), {}};
        if (auto* r = go->GetComponent<Renderer>(); r && r->sharedMaterial())
            return {ToJson(r->sharedMaterial()->color()), {}};
        return Missing(go, "colour");
    }
    if (prop == "alpha") {
        if (auto* cg = go->GetComponent<CanvasGroup>()) return {json(cg->alpha), {}};
        if (auto* g = go->GetComponent<Graphic>()) return {json(g->color.a), {}};
        if (auto* s = go->GetComponent<SpriteRenderer>()) return {json(s->color.a), {}};
        return Missing(go, "alpha");
    }
    if (prop == "interactable") {
        if (auto* s = go->GetComponent<Selectable>()) return {json(s->IsInteractable()), {}};
        if (auto* cg = go->GetComponent<CanvasGroup>())
            return {json(cg->interactable && ui::GroupsAllowInteraction(go)), {}};
        return Missing(go, "Selectable or CanvasGroup");
    }
    if (prop == "value") {
        if (auto* s = go->GetComponent<Slider>()) return {json(s->value()), {}};
        if (auto* d = go->GetComponent<Dropdown>()) return {json(d->value()), {}};
        if (auto* b = go->GetComponent<Scrollbar>()) return {json(b->value()), {}};
        if (auto* tg = go->GetComponent<Toggle>()) return {json(tg->isOn()), {}};
        if (auto* f = go->GetComponent<InputField>()) return {json(f->text()), {}};
        return Missing(go, "value control");
    }
    if (prop == "isOn") {
        if (auto* tg = go->GetComponent<Toggle>()) return {json(tg->isOn()), {}};
        return Missing(go, "Toggle");
    }
    if (prop == "fill") {
        if (auto* i = go->GetComponent<Image>()) return {json(i->fillAmount), {}};
        return Missing(go, "Image");
    }
    if (prop == "rendererEnabled") {
        if (auto* r = go->GetComponent<Renderer>()) return {json(r->enabled()), {}};
        return Missing(go, "Renderer");
    }
    if (prop == "colliderEnabled") {
        if (auto* c = go->GetComponent<Collider>()) return {json(c->enabled()), {}};
        if (auto* c = go->GetComponent<Collider2D>()) return {json(c->enabled()), {}};
        return Missing(go, "Collider");
    }
    if (prop.rfind("audio", 0) == 0) {
        auto* a = go->GetComponent<AudioSource>();
        if (!a) return Missing(go, "AudioSource");
        if (prop == "audioPlaying") return {json(a->isPlaying()), {}};
        if (prop == "audioClip") return {a->clip ? json(a->clip->name) : json(), {}};
        if (prop == "audioTime") return {json(a->time()), {}};
        if (prop == "audioVolume") return {json(a->volume), {}};
    }
    return {std::nullopt, "unknown prop \"" + std::string(prop) + "\""};
}

std::optional<Vector2> ScreenPointOf(GameObject* go) {
    if (auto* rt = go->rectTransform(); rt && go->GetComponentInParent<Canvas>()) return rt->ScreenCenter();
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    if (s.z <= 0) return std::nullopt; // behind the camera
    return Vector2{s.x, s.y};
}

namespace {
nlohmann::json DumpObject(GameObject* go) {
    nlohmann::json o;
    o["name"] = go->name();
    o["tag"] = go->tag();
    o["layer"] = go->layer();
    o["activeSelf"] = go->activeSelf();
    o["active"] = go->activeInHierarchy();
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go->components()) {
        nlohmann::json cj;
        cj["type"] = std::string(c->TypeName());
        cj["fields"] = InspectToJson(*c);
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    nlohmann::json children = nlohmann::json::array();
    for (Transform* t : go->transform()->children()) children.push_back(DumpObject(t->gameObject()));
    o["children"] = std::move(children);
    return o;
}
} // namespace

nlohmann::json DumpScenes() {
    nlohmann::json scenes = nlohmann::json::array();
    World::Get().scenes().BuildDeferred(); // the whole scenes, parts not built yet included
    for (Scene* s : World::Get().scenes().loadedScenes()) {
        nlohmann::json sj;
        sj["name"] = s->name();
        sj["buildIndex"] = s->buildIndex();
        nlohmann::json roots = nlohmann::json::array();
        for (GameObject* r : s->GetRootGameObjects()) roots.push_back(DumpObject(r));
        sj["roots"] = std::move(roots);
        scenes.push_back(std::move(sj));
    }
    return scenes;
}

bool ScriptValuesEqual(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-3;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!ScriptValuesEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !ScriptValuesEqual(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

} // namespace sl
