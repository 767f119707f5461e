#include "modules/SceneChangeButton.h"

#include "engine/core/Fields.h"
#include "modules/AssetDownloadMenu.h"

namespace starlume {

void SceneChangeButton::PopUpBundleGroup() {
    if (AssetDownloadMenu* menu = AssetDownloadMenu::instance()) menu->ShowSoloBundleGroup(bundleGroupIndex);
}

void SceneChangeButton::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, bundleGroupIndex);
}

} // namespace starlume
