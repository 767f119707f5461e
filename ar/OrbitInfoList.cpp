// The orbit-info list: planet names, icons and orbit circles, one highlighted or all in their
// own colours, and the expandable panels below them.
#include "ar/GlobalARManager.h"
#include "ar/OrbitInfoPanel.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/GameObject.h"

namespace starlume {
namespace {

// The list shows the eight planets and the Sun.
constexpr std::size_t kListEntries = 9;
const sl::Color kCircleGrey{0.5f, 0.5f, 0.5f, 0.1f};

template <typename G> void Tint(const sl::Ref<sl::GameObject>& entry, sl::Color c) {
    if (sl::GameObject* go = entry.get())
        if (auto* g = go->GetComponent<G>()) g->color = c;
}

void TintCircle(const sl::Ref<sl::LineRenderer>& circle, sl::Color c) {
    if (sl::LineRenderer* r = circle.get(); r && !r->sharedMaterials.empty()) r->material()->SetColor("_TintColor", c);
}

} // namespace

void PlanetsARManager::CollapseAllInfoPanels() {
    for (auto& ref : planetOVerlayInfos)
        if (OrbitInfoPanel* panel = ref.get()) panel->OnCollapse();
}

void PlanetsARManager::HighlightOrbitPlanet(int planetIndex) {
    for (auto& name : planetText) Tint<sl::Text>(name, sl::Color::Gray());
    for (auto& circle : planetCircleRenderers) TintCircle(circle, kCircleGrey);
    for (std::size_t i = 0; i < planetIcons.size() && i < kListEntries; ++i)
        Tint<sl::Image>(planetIcons[i], sl::Color::Gray());

    if (planetIndex < 0) return;
    const auto index = static_cast<std::size_t>(planetIndex);
    if (index < planetColors.size()) {
        const sl::Color c = planetColors[index];
        if (index < planetIcons.size()) Tint<sl::Image>(planetIcons[index], c);
        if (index < planetCircleRenderers.size()) TintCircle(planetCircleRenderers[index], c);
        if (index < planetText.size()) Tint<sl::Text>(planetText[index], c);
    }
    OrbitInfoPanel* chosen = index < planetOVerlayInfos.size() ? planetOVerlayInfos[index].get() : nullptr;
    const bool wasExpanded = chosen && chosen->isExpanded;
    CollapseAllInfoPanels();
    if (chosen && !wasExpanded) chosen->OnExpand();
}

void PlanetsARManager::HighlightAllOrbitPlanet() {
    const auto state = GlobalARManager::CurrentState();
    if (state == GlobalARManager::SceneState::VR || state == GlobalARManager::SceneState::NoTrackerAR) return;
    for (auto& circle : planetCircleRenderers) TintCircle(circle, kCircleGrey);
    for (std::size_t i = 0; i < kListEntries && i < planetColors.size(); ++i) {
        if (i < planetIcons.size()) Tint<sl::Image>(planetIcons[i], planetColors[i]);
        if (i < planetText.size()) Tint<sl::Text>(planetText[i], planetColors[i]);
    }
}

void PlanetsARManager::CollapseOrbitPlanet(int /*planetIndex*/) { CollapseAllInfoPanels(); }

} // namespace starlume
