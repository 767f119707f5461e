#pragma once
// Card mode's row of each body kind, beside the kind's records and facts (catalogue/
// KindRecords.h): the marker its card carries, its stats panel holder and filler, its fact page,
// and where the info overlay keeps its pages. The scenes build every body card, panel and page
// by one loop over a kind's row; a new body kind is one row here and one in the catalogue.
// Planet and Sun cards carry the planet marker and have no row.
#include <memory>

#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/OverlayPages.h"
#include "catalogue/KindRecords.h"
#include "engine/core/GameObject.h"

namespace starlume {

template <BodyKind K, class MarkerT, class PanelT, class FillerT, class PageT, auto PageParent, auto Pages,
          void (InfoOverlay::*OpenPage)(int)>
struct CardKindRow {
    using Record = RecordOf<K>;
    using Marker = MarkerT;
    using Panel = PanelT;
    using Filler = FillerT;
    using Page = PageT;
    // The overlay's parent of this kind's pages, its list of them (by the marker's indexNum), and
    // the operation that opens one.
    static constexpr sl::Ref<sl::GameObject> InfoOverlay::*kPageParent = PageParent;
    static constexpr std::vector<sl::Ref<sl::GameObject>> InfoOverlay::*kPages = Pages;
    static constexpr void (InfoOverlay::*kOpenPage)(int) = OpenPage;

    // The marker factory: the card's marker with what it takes from the record (none here).
    static Marker* AddMarker(sl::GameObject& card, const Record*) { return card.AddComponent<Marker>(); }
    // The panel filler on the card, holding the record.
    static Filler* AddFiller(sl::GameObject& card, std::shared_ptr<const Record> record) {
        auto* filler = card.AddComponent<Filler>();
        filler->scriptableObject = std::move(record);
        return filler;
    }
};

template <BodyKind K> struct CardKind {};

template <BodyKind K>
concept HasCardRow = requires {
    typename CardKind<K>::Marker;
};

// The moon's marker knows its radius and its planet's card; its card also keeps the record for the scenes.
template <> struct CardKind<BodyKind::Moon>
    : CardKindRow<BodyKind::Moon, IndieMoonMarkerScript, MoonCanvas, IndieMoonStats, moonsOverlay,
                  &InfoOverlay::moonsParent, &InfoOverlay::moonObjects, &InfoOverlay::SetInfoOverlayMoons> {
    static IndieMoonMarkerScript* AddMarker(sl::GameObject& card, const MoonScriptableObject* record);
    static IndieMoonStats* AddFiller(sl::GameObject& card, std::shared_ptr<const MoonScriptableObject> record);
};

template <> struct CardKind<BodyKind::Probe>
    : CardKindRow<BodyKind::Probe, SatelliteMarkerScript, SatelliteCanvas, SatelliteStats, SatelliteOverlay,
                  &InfoOverlay::satellitesParent, &InfoOverlay::satelliteObjects,
                  &InfoOverlay::SetInfoOverlaySatellites> {};

// The star's marker knows its radius in km.
template <> struct CardKind<BodyKind::Star>
    : CardKindRow<BodyKind::Star, StarsMarkerScript, StarCanvas, StarStats, StarOverlay, &InfoOverlay::starsParent,
                  &InfoOverlay::starObjects, &InfoOverlay::SetInfoOverlayStars> {
    static StarsMarkerScript* AddMarker(sl::GameObject& card, const StarScriptableObject* record);
};

template <> struct CardKind<BodyKind::Exoplanet>
    : CardKindRow<BodyKind::Exoplanet, ExoplanetMarkerScript, ExoplanetCanvas, ExoplanetsStats, ExoplanetOverlay,
                  &InfoOverlay::exoplanetParent, &InfoOverlay::exoplanetObjects,
                  &InfoOverlay::SetInfoOverlayExoplanet> {};

template <> struct CardKind<BodyKind::Galaxy>
    : CardKindRow<BodyKind::Galaxy, GalaxyMarkerScript, GalaxyCanvas, GalaxiesStats, GalaxyOverlay,
                  &InfoOverlay::galaxyParent, &InfoOverlay::galaxyObjects, &InfoOverlay::SetInfoOverlayGalaxies> {};

template <> struct CardKind<BodyKind::Comet>
    : CardKindRow<BodyKind::Comet, CometMarkerScript, CometCanvas, CometsStats, CometOverlay, &InfoOverlay::cometParent,
                  &InfoOverlay::cometObjects, &InfoOverlay::SetInfoOverlayComets> {};

template <> struct CardKind<BodyKind::Asteroid>
    : CardKindRow<BodyKind::Asteroid, AsteroidMarkerScript, AsteroidCanvas, AsteroidStats, AsteroidOverlay,
                  &InfoOverlay::asteroidParent, &InfoOverlay::asteroidObjects, &InfoOverlay::SetInfoOverlayAsteroids> {
};

} // namespace starlume
