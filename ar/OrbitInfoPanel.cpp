#include "ar/OrbitInfoPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void OrbitInfoPanel::OnExpand() {
    isExpanded = true;
    if (sl::GameObject* d = details.get()) d->SetActive(true);
}

void OrbitInfoPanel::OnCollapse() {
    isExpanded = false;
    if (sl::GameObject* d = details.get()) d->SetActive(false);
}

void OrbitInfoPanel::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, details, isExpanded);
}

} // namespace starlume
