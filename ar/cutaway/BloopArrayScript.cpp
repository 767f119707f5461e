#include "ar/cutaway/BloopArrayScript.h"

#include <algorithm>

#include "ar/cutaway/CutawayScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

sl::Material* MaterialOf(const sl::Ref<sl::GameObject>& go) {
    sl::GameObject* g = go.get();
    auto* renderer = g ? g->GetComponent<sl::Renderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

// The material of a cut-face picture's first child, which the legend recolours.
sl::Material* PictureMaterial(const sl::Ref<sl::GameObject>& picture) {
    sl::GameObject* p = picture.get();
    if (!p || p->transform()->children().empty()) return nullptr;
    auto* renderer = p->transform()->children().front()->gameObject()->GetComponent<sl::Renderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void ShrinkAll(const std::vector<sl::Ref<sl::GameObject>>& boxes) {
    for (auto& box : boxes)
        if (sl::GameObject* b = box.get()) {
            sl::tween::Kill(b->transform());
            b->transform()->SetLocalScale({0, 0, 0});
        }
}

void ShowAll(const std::vector<sl::Ref<sl::GameObject>>& objects, bool shown) {
    for (auto& o : objects)
        if (sl::GameObject* g = o.get()) g->SetActive(shown);
}

} // namespace

void BloopArrayScript::Awake() {
    if (gameObject()->name() != "Interior Info") return;
    darkGray = {0.1f, 0.1f, 0.1f, 1};
    initColors.assign(layermats.size(), sl::Color::White());
    initCrossColors.assign(layermats.size(), sl::Color::White());
    for (std::size_t i = 0; i < layermats.size(); ++i)
        if (sl::Material* m = MaterialOf(layermats[i])) {
            initColors[i] = m->GetColor("_Color");
            initCrossColors[i] = m->GetColor("_CrossColor");
        }
    gameObject()->SetActive(false);
}

void BloopArrayScript::OnEnable() {
    for (std::size_t i = 0; i < arrayObjects.size(); ++i)
        if (sl::GameObject* item = arrayObjects[i].get()) {
            sl::tween::Kill(item->transform());
            item->transform()->SetLocalScale({0, 0, 0});
            sl::tween::Scale(item->transform(), 1.f, 0.15f)->SetDelay(static_cast<float>(i) * interval);
        }
    ShrinkAll(textBoxes);
}

void BloopArrayScript::OnclickButton(int index) {
    const int labels = static_cast<int>(textBoxes.size());
    ShrinkAll(textBoxes);
    if (index == labels) {
        ShowAll(pointers, false);
        return;
    }
    if (index < 0 || index > labels) return;
    const auto chosen = static_cast<std::size_t>(index);
    for (auto& layer : layermats)
        if (sl::Material* m = MaterialOf(layer)) {
            m->SetColor("_Color", darkGray);
            m->SetColor("_CrossColor", darkGray);
        }
    if (chosen < layermats.size())
        if (sl::Material* m = MaterialOf(layermats[chosen])) {
            if (chosen < initColors.size()) m->SetColor("_Color", initColors[chosen]);
            if (chosen < initCrossColors.size()) m->SetColor("_CrossColor", initCrossColors[chosen]);
        }
    if (sl::GameObject* box = textBoxes[chosen].get()) sl::tween::Scale(box->transform(), 1.f, 0.15f);
    if (CutawayScript* cutaway = cas.get()) {
        for (std::size_t i = 0; i < cutaway->interiorTextures.size(); ++i)
            if (sl::Material* m = PictureMaterial(cutaway->interiorTextures[i]))
                m->SetColor("_Color", i == chosen ? sl::Color::White() : darkGray);
        ShowAll(pointers, false);
        if (chosen < pointers.size())
            if (sl::GameObject* pointer = pointers[chosen].get()) pointer->SetActive(true);
    }
}

void BloopArrayScript::RevertColors() {
    if (!initColors.empty() || !initCrossColors.empty())
        for (std::size_t i = 0; i < layermats.size(); ++i)
            if (sl::Material* m = MaterialOf(layermats[i])) {
                if (i < initColors.size()) m->SetColor("_Color", initColors[i]);
                if (i < initCrossColors.size()) m->SetColor("_CrossColor", initCrossColors[i]);
            }
    if (CutawayScript* cutaway = cas.get())
        for (auto& picture : cutaway->interiorTextures)
            if (sl::Material* m = PictureMaterial(picture)) m->SetColor("_Color", sl::Color::White());
    ShrinkAll(textBoxes);
    ShowAll(pointers, false);
}

void BloopArrayScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, buttons, cas, arrayObjects, textBoxes, interval, layermats, initColors, initCrossColors, pointers,
              darkGray);
}

} // namespace starlume
