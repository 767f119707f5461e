#include "ar/BodyKindRows.h"

namespace starlume {

IndieMoonMarkerScript* CardKind<BodyKind::Moon>::AddMarker(sl::GameObject& card, const MoonScriptableObject* record) {
    auto* moon = card.AddComponent<IndieMoonMarkerScript>();
    if (record) {
        moon->radius = record->moonDataRadius;
        moon->targetPlanet = record->parentPlanet;
    }
    return moon;
}

IndieMoonStats* CardKind<BodyKind::Moon>::AddFiller(sl::GameObject& card,
                                                    std::shared_ptr<const MoonScriptableObject> record) {
    auto* stats = card.AddComponent<IndieMoonStats>();
    stats->scriptableObject = record;
    card.AddComponent<MoonStats>()->moonScriptableObject = std::move(record);
    return stats;
}

StarsMarkerScript* CardKind<BodyKind::Star>::AddMarker(sl::GameObject& card, const StarScriptableObject* record) {
    auto* star = card.AddComponent<StarsMarkerScript>();
    if (record) star->radius = RadiusKm(*record);
    return star;
}

} // namespace starlume
