#pragma once
// The stats fillers of the body cards: one component on each card's object holding the body's
// fact record. Assign fills the card's panel holder once, from the marker's start-up; a filler
// whose marker has not called it by its own start-up fills itself then, so every card's panel
// is filled exactly once.
#include <memory>

#include "ar/AsteroidMarkerScript.h"
#include "ar/CometMarkerScript.h"
#include "ar/ExoplanetMarkerScript.h"
#include "ar/GalaxyMarkerScript.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/StarsMarkerScript.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/PanelText.h"
#include "catalogue/KindRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starlume {

// What every filler shares: the record, whether the panel is filled, the self-fill at start-up
// and the record's name among the fields. `OpenPage`, where given, is the info button's page of
// the kind (OnClickOverlay).
template <class Self, BodyKind K, class Holder, class Marker, void (InfoOverlay::*OpenPage)(int) = nullptr>
class CardFiller : public sl::Behaviour {
public:
    using Record = RecordOf<K>;
    std::shared_ptr<const Record> scriptableObject;
    bool isAssigned = false;

    void Assign(Marker*) { FillPanel(HolderOf()); }
    void Start() override {
        if (!isAssigned) static_cast<Self*>(this)->Assign(gameObject()->template GetComponent<Marker>());
    }
    void OnClickOverlay(int indexNum) requires(OpenPage != nullptr) {
        if (InfoOverlay* overlay = InfoOverlay::Instance()) (overlay->*OpenPage)(indexNum);
    }
    void Inspect(sl::Inspector& in) override {
        sl::Behaviour::Inspect(in);
        in.Value("scriptableObject", RecordName(scriptableObject));
    }

protected:
    Holder* HolderOf() const { return gameObject()->template GetComponentInChildren<Holder>(true); }
    // The record, once its card facts are written into the holder (when there is one); null
    // without a record.
    const Record* FillPanel(Holder* holder) {
        static_assert(HoldsEveryFact<Holder, Record>(Holder::kTexts, KindRecord<K>::kCardFacts),
                      "a fact names no text of the panel");
        isAssigned = true;
        const Record* r = scriptableObject.get();
        if (r && holder) FillTexts<Holder>(*holder, Holder::kTexts, KindRecord<K>::kCardFacts, *r);
        return r;
    }
};

class AsteroidStats : public CardFiller<AsteroidStats, BodyKind::Asteroid, AsteroidCanvas, AsteroidMarkerScript,
                                        &InfoOverlay::SetInfoOverlayAsteroids> {
    SL_COMPONENT(AsteroidStats, sl::Behaviour)
};

class CometsStats : public CardFiller<CometsStats, BodyKind::Comet, CometCanvas, CometMarkerScript,
                                      &InfoOverlay::SetInfoOverlayComets> {
    SL_COMPONENT(CometsStats, sl::Behaviour)
};

class ExoplanetsStats : public CardFiller<ExoplanetsStats, BodyKind::Exoplanet, ExoplanetCanvas, ExoplanetMarkerScript,
                                          &InfoOverlay::SetInfoOverlayExoplanet> {
    SL_COMPONENT(ExoplanetsStats, sl::Behaviour)
};

class GalaxiesStats : public CardFiller<GalaxiesStats, BodyKind::Galaxy, GalaxyCanvas, GalaxyMarkerScript,
                                        &InfoOverlay::SetInfoOverlayGalaxies> {
    SL_COMPONENT(GalaxiesStats, sl::Behaviour)
};

// Also gives the marker the moon's radius.
class IndieMoonStats : public CardFiller<IndieMoonStats, BodyKind::Moon, MoonCanvas, IndieMoonMarkerScript> {
    SL_COMPONENT(IndieMoonStats, sl::Behaviour)
public:
    void Assign(IndieMoonMarkerScript* imms);
};

// Holds a moon's record for the scenes; it has no behaviour.
class MoonStats : public sl::Behaviour {
    SL_COMPONENT(MoonStats, sl::Behaviour)
public:
    std::shared_ptr<const MoonScriptableObject> moonScriptableObject;
    void Inspect(sl::Inspector& in) override;
};

// Also gives the marker the star's radius, in km as every radius of the relative sizing.
class StarStats : public CardFiller<StarStats, BodyKind::Star, StarCanvas, StarsMarkerScript> {
    SL_COMPONENT(StarStats, sl::Behaviour)
public:
    void Assign(StarsMarkerScript* sms);
};

// Fills the probe's panel given to it, with one button and one description per instrument.
class SatelliteStats : public CardFiller<SatelliteStats, BodyKind::Probe, SatelliteCanvas, SatelliteMarkerScript> {
    SL_COMPONENT(SatelliteStats, sl::Behaviour)
public:
    sl::Ref<SatelliteCanvas> satCanvas;
    std::vector<SatelliteScriptableObject::Instruments> instruments;
    sl::Ref<SatelliteMarkerScript> sms;

    // `s` is the probe's panel holder (the probe marker finds it among the card's children).
    void AssignValues(SatelliteCanvas* s);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
