#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Image;
} // namespace sl

namespace starlume {

// A group of images of which one is shown at a time, with the objects that take touches hidden
// while it fades in.
class ImageRadioButton : public sl::Behaviour {
    SL_COMPONENT(ImageRadioButton, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::Image>> gameObjectsArray;
    std::vector<sl::Ref<sl::GameObject>> collidersArray;
    bool isZeroVisible = true;
    float alphaValue = 1;

    void Start() override;
    void SwitchGameObjects(int index);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
