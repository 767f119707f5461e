// The stats panels of every body card (menu scene), and the card scene's narration bar, orbit
// narration and info overlay with one page per body. A body's panel and page are built from its
// kind's rows: the facts of its records laid out in a plain column (catalogue/KindRecords.h),
// held by the kind's holder and page (ar/BodyKindRows.h), and filled from the body records at
// start-up by their fillers.
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ar/BodyKindRows.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/narration/AudioPlayerButton.h"
#include "ar/narration/ClipLoader.h"
#include "ar/narration/OverlayTrackerAudioPlayer.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/narration/VoiceOverManager.h"
#include "ar/panels/OverlayGroup.h"
#include "catalogue/CardList.h"
#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/ui/Canvas.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

using namespace kit;

constexpr sl::Vector2 kButtonSize{120, 40};
constexpr sl::Vector2 kPageSize{1280, 720};

// One text per fact, top to bottom from `top`, named by the fact's slot and held by the holder's
// text of that slot; returns where a next text would stand.
template <class Holder, class Record, std::size_t N>
float TextColumn(sl::Scene& scene, sl::GameObject* parent, Holder& holder, const Fact<Record> (&facts)[N], float top) {
    const ListLayout rows{{0, top}, {0, -30}};
    int row = 0;
    for (const Fact<Record>& fact : facts) {
        sl::Text* text = Words(Rect(scene, std::string(fact.slot), parent, rows.At(row++), {400, 28}), "",
                               sl::TextAnchor::MiddleLeft);
        if (const TextSlot<Holder>* slot = FindSlot<Holder>(Holder::kTexts, fact.slot)) holder.*(slot->text) = text;
    }
    return rows.At(row).y;
}

// The info button, which opens the body's fact page.
sl::Button* InfoButton(sl::Scene& scene, sl::GameObject* panel, sl::Vector2 at) {
    return LabelButton(scene, "InfoButton", panel, at, kButtonSize, "Facts");
}

// The panel's narration button, loading the body's clip on its first tap, and its info button
// (returned).
sl::Button* PanelButtons(sl::Scene& scene, sl::GameObject* panel, const std::string& bodyName) {
    sl::Button* narration = LabelButton(scene, "NarrationButton", panel, {-80, -150}, kButtonSize, "Listen");
    auto* player = narration->gameObject()->AddComponent<AudioPlayerButton>();
    player->title = bodyName;
    player->narrationName = bodyName;
    player->playButton = Rect(scene, "PlayIcon", narration->gameObject(), {40, 0}, {30, 30});
    player->pauseButton = Rect(scene, "PauseIcon", narration->gameObject(), {40, 0}, {30, 30});
    OnClick(narration, player, &AudioPlayerButton::OnClick);
    return InfoButton(scene, panel, {80, -150});
}

// A probe's instrument buttons beside its panel and one hidden description per instrument.
void InstrumentButtons(sl::Scene& scene, sl::GameObject* panel, SatelliteCanvas& holder, std::size_t instruments) {
    sl::GameObject* buttons = Rect(scene, "InstrumentsButtonsPanel", panel, {220, 0}, {200, 300});
    holder.instrumentsButtonsPanel = buttons;
    const ListLayout places{{0, 120}, {0, -45}};
    for (std::size_t i = 0; i < instruments; ++i) {
        const int index = static_cast<int>(i);
        sl::Button* b =
            LabelButton(scene, "Instrument" + std::to_string(i), buttons, places.At(index), kButtonSize, "");
        holder.instrumentButtonTexts.push_back(
            b->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<sl::Text>());
        OnClick(b, &holder, [index](SatelliteCanvas& h) { h.OnClickInstrument(index); });
        sl::GameObject* description =
            Rect(scene, "InstrumentDescription" + std::to_string(i), panel, {0, -200}, {400, 80});
        description->AddComponent<sl::Text>();
        description->SetActive(false);
        holder.instrumentDescriptions.push_back(description);
    }
}

// A body card's panel from its kind's row: the buttons (a panel without a narration player, the
// star's, has the info button alone, below its texts), the holder with its column of facts, and
// the filler holding the record.
template <BodyKind K> void BuildBodyPanel(sl::Scene& scene, sl::GameObject* card, sl::GameObject* panel,
                                          const CardEntry& entry, int pageIndex) {
    using Row = CardKind<K>;
    using Panel = typename Row::Panel;
    auto record = CardRecord<K>(entry);
    auto openPage = [pageIndex] {
        if (InfoOverlay* overlay = InfoOverlay::Instance()) (overlay->*Row::kOpenPage)(pageIndex);
    };
    constexpr bool narrated = requires(Panel & p) { p.trackerAudio; };
    if constexpr (narrated) PanelButtons(scene, panel, entry.name)->onClick.Add(openPage);
    auto* holder = panel->AddComponent<Panel>();
    TextColumn(scene, panel, *holder, KindRecord<K>::kCardFacts, 120);
    if constexpr (std::is_same_v<decltype(holder->mainCanvas), sl::Ref<sl::GameObject>>) holder->mainCanvas = panel;
    if constexpr (!narrated) InfoButton(scene, panel, {0, -150})->onClick.Add(openPage);
    if constexpr (requires { holder->instrumentButtonTexts; })
        InstrumentButtons(scene, panel, *holder, record ? record->instruments.size() : 0);
    Row::AddFiller(*card, std::move(record));
}

void BuildPlanetPanelButtons(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry) {
    sl::Transform* main = card->transform()->Find("PanelPlace/CanvasParent/MainCanvas");
    auto* marker = card->GetComponent<PlanetMarkerScript>();
    if (!main || !marker) return;
    OnClick(PanelButtons(scene, main->gameObject(), entry.name), marker, &PlanetMarkerScript::OnClickOverlay);
}

std::vector<CardEntry> Cards() {
    auto list = LoadCardList(sl::Folders::AssetsFolder());
    return list.cards;
}

// The next page index of each kind, in card order.
struct PageCounter {
    std::array<int, kBodyKindCount> next{};
    int Take(BodyKind kind) { return next[static_cast<std::size_t>(kind)]++; }
};

} // namespace

void BuildCardPanels(sl::Scene& scene) {
    PageCounter pages;
    for (const CardEntry& entry : Cards()) {
        sl::GameObject* card = scene.Find("Cards/" + entry.name);
        if (!card) continue;
        if (IsPlanetCard(entry.kind)) {
            BuildPlanetPanelButtons(scene, card, entry);
            continue;
        }
        const int pageIndex = pages.Take(entry.kind);
        sl::Transform* panel = card->transform()->Find("Canvas");
        if (!panel) continue;
        VisitBodyKind(entry.kind, [&](auto kind) {
            if constexpr (HasCardRow<kind.kKind>)
                BuildBodyPanel<kind.kKind>(scene, card, panel->gameObject(), entry, pageIndex);
        });
    }
}

namespace {

void BuildNarrationBar(sl::Scene& scene, sl::GameObject* canvas) {
    sl::GameObject* barObject = Rect(scene, "NarrationBar", canvas, {0, TrackerAudioPlayer::kHiddenY}, {900, 160});
    barObject->AddComponent<sl::Image>();
    auto* bar = barObject->AddComponent<TrackerAudioPlayer>();
    bar->audioTitleText = Rect(scene, "Title", barObject, {0, 50}, {600, 40})->AddComponent<sl::Text>();
    bar->audioLenghtText = Rect(scene, "Length", barObject, {380, 0}, {120, 40})->AddComponent<sl::Text>();
    auto* scrubber = Rect(scene, "Scrubber", barObject, {0, 0}, {600, 30})->AddComponent<sl::Slider>();
    bar->scrubberSlider = scrubber;
    Bind(scrubber->onValueChanged, bar, [](TrackerAudioPlayer& b, float) { b.OnScrubberMove(); });
    sl::Button* play = LabelButton(scene, "Play", barObject, {-380, 0}, kButtonSize, "Play");
    sl::Button* pause = LabelButton(scene, "Pause", barObject, {-380, 0}, kButtonSize, "Pause");
    OnClick(play, bar, &TrackerAudioPlayer::Play);
    OnClick(pause, bar, &TrackerAudioPlayer::Pause);
    pause->gameObject()->SetActive(false);
    bar->playButton = play->gameObject();
    bar->pauseButton = pause->gameObject();
    OnClick(LabelButton(scene, "Close", barObject, {380, 50}, kButtonSize, "Close"), bar, &TrackerAudioPlayer::Stop);
}

void BuildOrbitNarration(sl::Scene& scene, const std::vector<std::string>& planets) {
    sl::GameObject* go = Child(scene, "VoiceOverManager", nullptr);
    auto* vo = go->AddComponent<VoiceOverManager>();
    vo->audioSource = go->AddComponent<sl::AudioSource>();
    for (const std::string& planet : planets) vo->planetVOs.push_back(NarrationClipFor(planet));
}

// A page object under the kind's parent, hidden, listed among the kind's pages.
sl::GameObject* NewPage(sl::Scene& scene, sl::GameObject* parent, const CardEntry& entry,
                        std::vector<sl::Ref<sl::GameObject>>& pages) {
    sl::GameObject* page = Rect(scene, entry.name, parent, {0, 0}, kPageSize);
    page->SetActive(false);
    pages.push_back(page);
    return page;
}

// A page with two tabs: the facts and the narration player.
sl::GameObject* Tabs(sl::Scene& scene, sl::GameObject* page, const std::string& bodyName) {
    auto* group = page->AddComponent<OverlayGroup>();
    sl::GameObject* facts = Rect(scene, "Facts", page, {0, -40}, {1200, 560});
    sl::GameObject* listen = Rect(scene, "Listen", page, {0, -40}, {1200, 560});
    group->tabWindows = {facts, listen};
    const ListLayout tabs{{-120, 300}, {240, 0}};
    for (int i = 0; i < 2; ++i) {
        sl::GameObject* tab = Rect(scene, i == 0 ? "FactsTab" : "ListenTab", page, tabs.At(i), {230, 90});
        auto* toggle = tab->AddComponent<sl::Toggle>();
        Bind(toggle->onValueChanged, group, [i](OverlayGroup& g, bool on) {
            if (on) g.OnClickTab(i);
        });
        group->tabButton.push_back(toggle);
    }
    auto* source = listen->AddComponent<sl::AudioSource>();
    auto* player = listen->AddComponent<OverlayTrackerAudioPlayer>();
    player->audioSource = source;
    player->audioLenghtText = Rect(scene, "Length", listen, {300, 0}, {120, 40})->AddComponent<sl::Text>();
    OnClick(LabelButton(scene, "Play", listen, {-100, 0}, kButtonSize, "Play"), player,
            [name = bodyName](OverlayTrackerAudioPlayer& p) {
                if (!p.audioSource->clip) p.AssignAudioClip(NarrationClipFor(name));
                p.Play();
            });
    OnClick(LabelButton(scene, "Pause", listen, {100, 0}, kButtonSize, "Pause"), player,
            &OverlayTrackerAudioPlayer::Pause);
    return facts;
}

// Planet pages sit at their marker's index: Mercury to Neptune, then the Sun at 8. They show
// the body's name and description.
void BuildPlanetPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    sl::GameObject* page = Rect(scene, entry.name, o.planetsParent.get(), {0, 0}, kPageSize);
    page->SetActive(false);
    auto record = CardRecord<BodyKind::Planet>(entry);
    const int index = entry.kind == BodyKind::Sun ? 8 : (record ? std::atoi(record->planetNumber.c_str()) - 1 : -1);
    if (index < 0) return;
    if (o.planetObjects.size() <= static_cast<std::size_t>(index))
        o.planetObjects.resize(static_cast<std::size_t>(index) + 1);
    o.planetObjects[static_cast<std::size_t>(index)] = page;
    sl::GameObject* facts = Tabs(scene, page, entry.name);
    Rect(scene, "NameText", facts, {0, 200}, {600, 40})->AddComponent<sl::Text>()->text = entry.name;
    if (record)
        Rect(scene, "DescriptionText", facts, {0, 0}, {1000, 300})->AddComponent<sl::Text>()->text =
            record->description;
}

// A body's page from its kind's row: the page filler holding the record, with its column of
// facts under the facts tab (a probe's page lists its instruments below them).
template <BodyKind K> void BuildBodyPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    using Row = CardKind<K>;
    using Page = typename Row::Page;
    sl::GameObject* pageObject = NewPage(scene, (o.*Row::kPageParent).get(), entry, o.*Row::kPages);
    auto* page = pageObject->AddComponent<Page>();
    page->scriptableObject = CardRecord<K>(entry);
    sl::GameObject* facts = Tabs(scene, pageObject, entry.name);
    const float next = TextColumn(scene, facts, *page, KindRecord<K>::kPageFacts, 250);
    if constexpr (requires { page->instrumentsTexts; }) {
        page->instrumentsTexts = Words(Rect(scene, "InstrumentsText", facts, {0, next}, {400, 28}), "Instruments:\n",
                                       sl::TextAnchor::MiddleLeft);
    }
}

void BuildOverlayPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    if (IsPlanetCard(entry.kind)) return BuildPlanetPage(scene, o, entry);
    VisitBodyKind(entry.kind, [&](auto kind) {
        if constexpr (HasCardRow<kind.kKind>) BuildBodyPage<kind.kKind>(scene, o, entry);
    });
}

void BuildInfoOverlay(sl::Scene& scene) {
    sl::GameObject* root = RootCanvas(scene, "InfoOverlay", 10);
    root->AddComponent<sl::CanvasGroup>();
    auto* overlay = root->AddComponent<InfoOverlay>();
    for (const InfoOverlay::PageKind& kind : InfoOverlay::kPageKinds)
        overlay->*kind.parent = Rect(scene, kind.parentName, root, {0, 0}, kPageSize);
    for (const CardEntry& entry : Cards()) BuildOverlayPage(scene, *overlay, entry);
    OnClick(LabelButton(scene, "Close", root, {560, 320}, kButtonSize, "Close"), overlay,
            &InfoOverlay::CloseInfoOverlay);
}

} // namespace

void BuildNarrationAndOverlay(sl::Scene& scene, const std::vector<std::string>& planets) {
    sl::GameObject* canvas = RootCanvas(scene, "NarrationUI", 5);
    BuildNarrationBar(scene, canvas);
    BuildOrbitNarration(scene, planets);
    BuildInfoOverlay(scene);
}

} // namespace starlume
