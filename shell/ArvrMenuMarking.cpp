// The colour marking of the mode bar: the chosen mode or sub-menu button in the highlight colour,
// the others idle; at most one collapsible menu open.
#include "content/SceneNames.h"
#include "engine/ui/Graphic.h"
#include "shell/ArvrManager.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/SceneOps.h"

namespace starlume {

void ArvrManager::SelectcollapsibleMenu(int nInt) {
    if (nInt < 0 || static_cast<std::size_t>(nInt) >= collapsibleMenus.size()) return;
    MainMenuExpandCollapse* chosen = collapsibleMenus[static_cast<std::size_t>(nInt)].get();
    const bool wasExpanded = chosen && chosen->isExpanded;
    for (auto& menu : collapsibleMenus)
        if (MainMenuExpandCollapse* m = menu.get()) m->OnCollapse();
    if (chosen && !wasExpanded) chosen->OnExpand();
}

void ArvrManager::DeselectCollapsibleMenus() {
    for (auto& menu : collapsibleMenus)
        if (MainMenuExpandCollapse* m = menu.get()) m->OnCollapse();
    MainMenuExpandCollapse* nonAr = nonArCollapsiblePanel.get();
    if (!nonAr || !nonAr->isExpanded) return;
    namespace names = scene_names;
    if (shell::IsSceneLoaded(names::kCombinedAR)) ChangeMenuColor(arButton.get());
    else if (shell::IsSceneLoaded(names::kVRCombinedAR)) ChangeMenuColor(vrButton.get());
    else if (shell::IsSceneLoaded(names::kMixedCombinedAR)) ChangeMenuColor(mixedButton.get());
    else if (shell::IsSceneLoaded(names::kGameSelect)) ChangeMenuColor(gameButton.get());
    else ChangeMenuColor(nonArButton.get());
}

void ArvrManager::ChangeMenuColor(sl::Image* menuButtonImage) {
    SetMenusGray(menusImages);
    if (menuButtonImage) menuButtonImage->color = kHighlight;
}

void ArvrManager::ChangeSubMenuColor(sl::Image* submenuButtonImage) {
    SetMenusGray(submenuImages);
    if (submenuButtonImage) submenuButtonImage->color = kHighlight;
}

void ArvrManager::SetMenusGray(const std::vector<sl::Ref<sl::Image>>& nMenuImages) {
    for (auto& image : nMenuImages)
        if (sl::Image* i = image.get()) i->color = kIdle;
}

} // namespace starlume
