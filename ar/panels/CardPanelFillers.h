#pragma once
// The stats fillers of the body cards: one component on each card's object holding the body's
// fact record. Assign fills the card's panel holder once, from the marker's start-up; a filler
// whose marker has not called it by its own start-up fills itself then, so every card's panel
// is filled exactly once.
#include <memory>

#include "catalogue/records/FactRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starlume {

class AsteroidMarkerScript;
class CometMarkerScript;
class ExoplanetMarkerScript;
class GalaxyMarkerScript;
class IndieMoonMarkerScript;
class StarsMarkerScript;
class SatelliteMarkerScript;
class SatelliteCanvas;

// Shared by the fillers: the record, whether the panel is filled, and the self-fill at start-up.
template <typename Record> class PanelFiller : public sl::Behaviour {
public:
    std::shared_ptr<const Record> scriptableObject;
    bool isAssigned = false;

protected:
    template <typename Holder> Holder* HolderOf() const {
        return gameObject()->template GetComponentInChildren<Holder>(true);
    }
};

class AsteroidStats : public PanelFiller<AsteroidsScriptableObject> {
    SL_COMPONENT(AsteroidStats, sl::Behaviour)
public:
    void Assign(AsteroidMarkerScript* ams);
    void OnClickOverlay(int indexNum);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class CometsStats : public PanelFiller<CometsScriptableObject> {
    SL_COMPONENT(CometsStats, sl::Behaviour)
public:
    void Assign(CometMarkerScript* cms);
    void OnClickOverlay(int indexNum);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class ExoplanetsStats : public PanelFiller<ExoplanetsScriptableObject> {
    SL_COMPONENT(ExoplanetsStats, sl::Behaviour)
public:
    void Assign(ExoplanetMarkerScript* ams);
    void OnClickOverlay(int indexNum);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class GalaxiesStats : public PanelFiller<GalaxiesScriptableObject> {
    SL_COMPONENT(GalaxiesStats, sl::Behaviour)
public:
    void Assign(GalaxyMarkerScript* gms);
    void OnClickOverlay(int indexNum);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class IndieMoonStats : public PanelFiller<MoonScriptableObject> {
    SL_COMPONENT(IndieMoonStats, sl::Behaviour)
public:
    void Assign(IndieMoonMarkerScript* imms);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

// Holds a moon's record for the scenes; it has no behaviour.
class MoonStats : public sl::Behaviour {
    SL_COMPONENT(MoonStats, sl::Behaviour)
public:
    std::shared_ptr<const MoonScriptableObject> moonScriptableObject;
    void Inspect(sl::Inspector& in) override;
};

class StarStats : public PanelFiller<StarScriptableObject> {
    SL_COMPONENT(StarStats, sl::Behaviour)
public:
    void Assign(StarsMarkerScript* sms);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class SatelliteStats : public PanelFiller<SatelliteScriptableObject> {
    SL_COMPONENT(SatelliteStats, sl::Behaviour)
public:
    sl::Ref<SatelliteCanvas> satCanvas;
    std::vector<SatelliteScriptableObject::Instruments> instruments;
    sl::Ref<SatelliteMarkerScript> sms;

    // `s` is the probe's panel holder (the probe marker does not yet carry it).
    void AssignValues(SatelliteCanvas* s);
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
