#include "shell/LevelLoader.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"

namespace starlume::Pim {

void LevelLoader::LoadLevel(int levelNum) { StartRoutine("IELoadLevel", IELoadLevel(levelNum)); }

sl::Routine LevelLoader::IELoadLevel(int levelNum) {
    co_await sl::NextFrame();
    auto op = sl::World::Get().scenes().LoadSceneAsync(levelNum, sl::LoadSceneMode::Single);
    if (!op) co_return;
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        const float value = op->progress() / 0.9f;
        if (sl::Image* bar = img.get()) bar->fillAmount = value;
        if (std::abs(value - 1.f) < 1e-3f) op->allowSceneActivation = true;
        co_await sl::NextFrame();
    }
}

void LevelLoader::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, img);
}

} // namespace starlume::Pim
