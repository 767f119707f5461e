#include "content/ObbExtractor.h"

#include <string>

#include "content/DatasetCopy.h"
#include "content/DatasetFiles.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"

namespace starlume {

void ObbExtractor::Start() { StartRoutine("ExtractObbDatasets", ExtractObbDatasets()); }

sl::Routine ObbExtractor::ExtractObbDatasets() {
    const auto source = content::PackagedDatasetFolder();
    const auto target = content::WritableDatasetFolder();
    for (std::string_view file : content::kCardDatasetFiles) {
        std::string error;
        if (!content::CopyDatasetFile(source, target, file, error)) sl::log::Warn("{}", error);
        co_await sl::WaitEndOfFrame();
    }
    sl::World::Get().scenes().LoadSceneAsync(kNextScene, sl::LoadSceneMode::Single);
}

} // namespace starlume
