#include "scenes/SharedContent.h"

#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume {

const BodyCatalogue& SharedContent() {
    static const BodyCatalogue catalogue = [] {
        auto folder = sl::Folders::AssetsFolder();
        BodyCatalogue c = BodyCatalogue::Load(folder);
        for (const LoadProblem& p : c.Problems()) sl::log::Warn("content: {}", Describe(p));
        sl::log::Debug("content: {} body records loaded from {}", c.HeavenlyBodies().size(), folder.string());
        return c;
    }();
    return catalogue;
}

} // namespace starlume
