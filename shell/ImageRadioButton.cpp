#include "shell/ImageRadioButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace starlume {

void ImageRadioButton::Start() {
    for (auto& g : gameObjectsArray)
        if (sl::Image* i = g.get()) i->color.a = 0;
    if (isZeroVisible && !gameObjectsArray.empty())
        if (sl::Image* first = gameObjectsArray.front().get()) first->color.a = alphaValue;
}

void ImageRadioButton::SwitchGameObjects(int index) {
    for (auto& g : gameObjectsArray)
        if (sl::Image* i = g.get()) {
            sl::tween::Kill(i);
            i->color.a = 0;
        }
    for (auto& c : collidersArray)
        if (sl::GameObject* go = c.get()) go->SetActive(false);
    if (index >= 0 && static_cast<std::size_t>(index) < gameObjectsArray.size())
        if (sl::Image* i = gameObjectsArray[static_cast<std::size_t>(index)].get())
            sl::tween::Fade(i, alphaValue, 0.4f);
    sl::Ref<ImageRadioButton> self = this;
    Invoke("ShowColliders", 0.4, [self] {
        if (ImageRadioButton* r = self.get())
            for (auto& c : r->collidersArray)
                if (sl::GameObject* go = c.get()) go->SetActive(true);
    });
}

void ImageRadioButton::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, gameObjectsArray, collidersArray, isZeroVisible, alphaValue);
}

} // namespace starlume
