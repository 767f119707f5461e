#pragma once
// Loads a scene by build index in single mode behind a progress bar.
#include "engine/core/Component.h"

namespace sl {
class Image;
}

namespace starlume::Pim {

class LevelLoader : public sl::Behaviour {
    SL_COMPONENT(LevelLoader, sl::Behaviour)
public:
    sl::Ref<sl::Image> img;

    void LoadLevel(int levelNum);
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IELoadLevel(int levelNum);
};

} // namespace starlume::Pim
