#include "ar/panels/CardPanelFillers.h"

#include "engine/core/Fields.h"

namespace starlume {

void IndieMoonStats::Assign(IndieMoonMarkerScript* imms) {
    if (const MoonScriptableObject* r = FillPanel(HolderOf()); r && imms) imms->radius = r->moonDataRadius;
}

void MoonStats::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("moonScriptableObject", RecordName(moonScriptableObject));
}

void StarStats::Assign(StarsMarkerScript* sms) {
    if (const StarScriptableObject* r = FillPanel(HolderOf()); r && sms) sms->radius = RadiusKm(*r);
}

void SatelliteStats::AssignValues(SatelliteCanvas* s) {
    sms = gameObject()->GetComponent<SatelliteMarkerScript>();
    satCanvas = s;
    const SatelliteScriptableObject* r = FillPanel(s);
    if (!s || !r) return;
    instruments = r->instruments;

    auto buttonOf = [](const sl::Ref<sl::Text>& text) -> sl::GameObject* {
        if (!text) return nullptr;
        auto* parent = text->transform()->parent();
        return parent ? parent->gameObject() : nullptr;
    };
    for (const auto& text : s->instrumentButtonTexts)
        if (auto* button = buttonOf(text)) button->SetActive(false);
    // A panel with fewer buttons or description objects than instruments shows what it can.
    for (std::size_t i = 0; i < instruments.size() && i < s->instrumentButtonTexts.size(); ++i) {
        SetText(s->instrumentButtonTexts[i], instruments[i].instrumentName);
        if (auto* button = buttonOf(s->instrumentButtonTexts[i])) button->SetActive(true);
    }
    for (std::size_t i = 0; i < instruments.size() && i < s->instrumentDescriptions.size(); ++i) {
        sl::GameObject* description = s->instrumentDescriptions[i].get();
        if (!description) continue;
        if (auto* text = description->GetComponentInChildren<sl::Text>(true)) text->text = instruments[i].description;
        description->SetActive(true);
    }
}

void SatelliteStats::Start() {
    if (!isAssigned) AssignValues(HolderOf());
}

void SatelliteStats::Inspect(sl::Inspector& in) {
    CardFiller::Inspect(in);
    std::vector<std::string> names;
    for (const auto& i : instruments) names.push_back(i.instrumentName);
    in.Value("instruments", names);
    SL_FIELDS(in, satCanvas, sms);
}

} // namespace starlume
