// The stats panel of a body card (menu scene), and the card scene's narration bar, orbit
// narration and info overlay with one page per body. A body's panel and page are built from its
// kind's rows: the facts of its records laid out in a plain column (catalogue/KindRecords.h),
// held by the kind's holder and page (ar/BodyKindRows.h), and filled from the body records at
// start-up by their fillers.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ar/BodyKindRows.h"
#include "ar/FactLabels.h"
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
#include "engine/ui/LayoutStack.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCardList.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/OnOffLook.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

constexpr sl::Vector2 kButtonSize{132, 44};

// One text per fact, in a stacked column, named by the fact's slot and held by the holder's text
// of that slot: the name as the column's title, the description as a paragraph, every other fact
// as a row with its label (ar/FactLabels.h) beside the value.
template <class Holder, class Record, std::size_t N> void FactColumn(sl::Scene& scene, sl::GameObject* column,
                                                                     Holder& holder, BodyKind kind,
                                                                     const Fact<Record> (&facts)[N], int fontSize) {
    const Style& style = TheStyle();
    for (const Fact<Record>& fact : facts) {
        const std::string slot(fact.slot);
        sl::Text* text = nullptr;
        if (slot == "NameText") {
            text = Paragraph(scene, slot, column, "", style.type.heading);
            text->bold = true;
        } else if (slot == "DescriptionText") {
            text = Paragraph(scene, slot, column, "", fontSize);
        } else {
            text = FactRow(scene, slot, column, std::string(FactLabel(kind, fact.slot)), fontSize);
        }
        if (const TextSlot<Holder>* s = FindSlot<Holder>(Holder::kTexts, fact.slot)) holder.*(s->text) = text;
    }
}

// A card panel's surface: rounded, with its shadow, its content stacked from the top and its
// height following the content; it stands to the right of its anchor.
void StylePanel(sl::GameObject* panel) {
    const Style& style = TheStyle();
    panel->rectTransform()->SetPivot({0, 0.5f});
    RoundedPicture(panel, style.palette.surface, style.panelRadius, true, true);
    sl::LayoutStack* stack = Stack(panel, style.space.xs, true);
    stack->paddingTop = style.space.m;
    stack->paddingBottom = style.space.m;
}

// The info button, which opens the body's fact page.
sl::Button* InfoButton(sl::Scene& scene, sl::GameObject* row, sl::Vector2 at) {
    return IconLabelButton(scene, "InfoButton", row, at, kButtonSize, icons::kFacts, "Facts",
                           TheStyle().palette.accent);
}

// The panel's narration button, loading the body's clip on its first tap, and its info button
// (returned), side by side in `row`.
sl::Button* PanelButtons(sl::Scene& scene, sl::GameObject* row, const std::string& bodyName) {
    const float half = (kButtonSize.x + TheStyle().space.s) * 0.5f;
    sl::Button* narration = IconLabelButton(scene, "NarrationButton", row, {-half, 0}, kButtonSize, icons::kListen,
                                            "Listen", TheStyle().palette.surfaceRaised);
    auto* player = narration->gameObject()->AddComponent<AudioPlayerButton>();
    player->title = bodyName;
    player->narrationName = bodyName;
    player->playButton = Rect(scene, "PlayIcon", narration->gameObject(), {0, 0}, {0, 0});
    player->pauseButton = Rect(scene, "PauseIcon", narration->gameObject(), {0, 0}, {0, 0});
    OnClick(narration, player, &AudioPlayerButton::OnClick);
    return InfoButton(scene, row, {half, 0});
}

// The row of a panel's buttons, below its facts.
sl::GameObject* ButtonRow(sl::Scene& scene, sl::GameObject* panel) {
    sl::GameObject* row = Rect(scene, "Buttons", panel);
    Span(row, Edge::Top, 0, kButtonSize.y + TheStyle().space.s);
    return row;
}

// A probe's instruments under its facts: a button for each, and one hidden description per
// instrument (kept for a panel of their own; the fact page lists the instruments).
void InstrumentButtons(sl::Scene& scene, sl::GameObject* panel, SatelliteCanvas& holder, std::size_t instruments) {
    const Style& style = TheStyle();
    sl::GameObject* buttons = Rect(scene, "InstrumentsButtonsPanel", panel);
    Span(buttons, Edge::Top, style.space.m, 10);
    Stack(buttons, style.space.xs, true);
    holder.instrumentsButtonsPanel = buttons;
    sl::Text* heading = Paragraph(scene, "Heading", buttons, "Instruments", style.type.label);
    heading->color = style.palette.inkMuted;
    sl::GameObject* descriptions = Rect(scene, "InstrumentDescriptions", panel, {0, 0}, {0, 0});
    descriptions->AddComponent<sl::Canvas>(); // a layer apart: the panel's stack leaves it be
    descriptions->SetActive(false);
    for (std::size_t i = 0; i < instruments; ++i) {
        const int index = static_cast<int>(i);
        sl::Button* b = LabelButton(scene, "Instrument" + std::to_string(i), buttons, {0, 0}, {0, 36}, "");
        Span(b->gameObject(), Edge::Top, 0, 36);
        holder.instrumentButtonTexts.push_back(
            b->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<sl::Text>());
        OnClick(b, &holder, [index](SatelliteCanvas& h) { h.OnClickInstrument(index); });
        sl::GameObject* description = Rect(scene, "InstrumentDescription" + std::to_string(i), descriptions);
        Words(description, "", style.type.caption, sl::TextAnchor::UpperLeft);
        description->SetActive(false);
        holder.instrumentDescriptions.push_back(description);
    }
}

// A body card's panel from its kind's row: the holder with its column of facts, the buttons (a
// panel without a narration player, the star's, has the info button alone), and the filler
// holding the record.
template <BodyKind K> void BuildBodyPanel(sl::Scene& scene, sl::GameObject* card, sl::GameObject* panel,
                                          const CardEntry& entry, int pageIndex) {
    using Row = CardKind<K>;
    using Panel = typename Row::Panel;
    auto record = CardRecord<K>(entry);
    auto openPage = [pageIndex] {
        if (InfoOverlay* overlay = InfoOverlay::Instance()) (overlay->*Row::kOpenPage)(pageIndex);
    };
    StylePanel(panel);
    sl::GameObject* column = Rect(scene, "Facts", panel);
    Span(column, Edge::Top, TheStyle().space.m, 40);
    Stack(column, TheStyle().space.xs, true);
    auto* holder = panel->AddComponent<Panel>();
    FactColumn(scene, column, *holder, K, KindRecord<K>::kCardFacts, TheStyle().type.label + 1);
    if constexpr (std::is_same_v<decltype(holder->mainCanvas), sl::Ref<sl::GameObject>>) holder->mainCanvas = panel;
    if constexpr (std::is_same_v<decltype(holder->mainCanvas), sl::Ref<sl::Canvas>>)
        holder->mainCanvas = panel->GetComponent<sl::Canvas>();
    if constexpr (requires { holder->instrumentButtonTexts; })
        InstrumentButtons(scene, panel, *holder, record ? record->instruments.size() : 0);
    constexpr bool narrated = requires(Panel & p) { p.trackerAudio; };
    sl::GameObject* buttons = ButtonRow(scene, panel);
    if constexpr (narrated) PanelButtons(scene, buttons, entry.name)->onClick.Add(openPage);
    else InfoButton(scene, buttons, {0, 0})->onClick.Add(openPage);
    Row::AddFiller(*card, std::move(record));
}

void BuildPlanetPanelButtons(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry) {
    sl::Transform* main = card->transform()->Find("PanelAnchor/CanvasParent/MainCanvas");
    auto* marker = card->GetComponent<PlanetMarkerScript>();
    if (!main || !marker) return;
    sl::GameObject* row = Rect(scene, "Buttons", main->gameObject(), {0, -92}, {300, kButtonSize.y});
    OnClick(PanelButtons(scene, row, entry.name), marker, &PlanetMarkerScript::OnClickOverlay);
}

const std::vector<CardEntry>& Cards() { return SceneCardList().cards; }

} // namespace

void BuildCardPanel(sl::Scene& scene, sl::GameObject& card, const CardEntry& entry, int pageIndex) {
    if (IsPlanetCard(entry.kind)) return BuildPlanetPanelButtons(scene, &card, entry);
    sl::Transform* panel = card.transform()->Find("PanelAnchor/Canvas");
    if (!panel) return;
    VisitBodyKind(entry.kind, [&](auto kind) {
        if constexpr (HasCardRow<kind.kKind>)
            BuildBodyPanel<kind.kKind>(scene, &card, panel->gameObject(), entry, pageIndex);
    });
}

// The narration bar: play or pause, the title and the time left, the scrubber and a close button.
// The bar moves itself between local y -630 (hidden) and -425 (shown); its dock puts those just
// below the bottom edge and above the sign-in notice, right of the middle, clear of the Info and
// Orbit buttons.
void BuildNarrationBar(sl::Scene& scene, sl::GameObject* canvas) {
    const Style& style = TheStyle();
    sl::GameObject* dock = Rect(scene, "NarrationDock", canvas, {0, 0}, {0, 0});
    Pin(dock, Edge::BottomRight, {-(16 + 132 + 16 + 220), 580});
    sl::GameObject* barObject = Rect(scene, "NarrationBar", dock, {0, TrackerAudioPlayer::kHiddenY}, {440, 100});
    RoundedPicture(barObject, style.palette.surface, style.panelRadius, true, true);
    auto* bar = barObject->AddComponent<TrackerAudioPlayer>();
    bar->audioTitleText =
        Words(Rect(scene, "Title", barObject, {0, 0}, {236, 28}), "", style.type.label, sl::TextAnchor::MiddleLeft);
    bar->audioTitleText->bold = true;
    bar->audioTitleText->wrap = false;
    Pin(bar->audioTitleText->gameObject(), Edge::TopLeft, {76, -16});
    bar->audioTitleText->gameObject()->AddComponent<sl::RectMask2D>();
    bar->audioLenghtText =
        Words(Rect(scene, "Length", barObject, {0, 0}, {72, 28}), "", style.type.caption, sl::TextAnchor::MiddleRight);
    bar->audioLenghtText->color = style.palette.inkMuted;
    Pin(bar->audioLenghtText->gameObject(), Edge::TopRight, {-60, -16});
    sl::Slider* scrubber = SliderControl(scene, "Scrubber", barObject, {0, 0}, {300, 28});
    Pin(scrubber->gameObject(), Edge::BottomLeft, {76, 16});
    bar->scrubberSlider = scrubber;
    Bind(scrubber->onValueChanged, bar, [](TrackerAudioPlayer& b, float) { b.OnScrubberMove(); });
    sl::Button* play = IconButton(scene, "Play", barObject, {0, 0}, icons::kPlay, style.palette.accent);
    sl::Button* pause = IconButton(scene, "Pause", barObject, {0, 0}, icons::kPause, style.palette.accent);
    for (sl::Button* b : {play, pause}) Pin(b->gameObject(), Edge::Left, {16, 0});
    OnClick(play, bar, &TrackerAudioPlayer::Play);
    OnClick(pause, bar, &TrackerAudioPlayer::Pause);
    pause->gameObject()->SetActive(false);
    bar->playButton = play->gameObject();
    bar->pauseButton = pause->gameObject();
    sl::Button* close = IconButton(scene, "Close", barObject, {0, 0}, icons::kClose, style.palette.surfaceRaised);
    close->gameObject()->rectTransform()->SetSizeDelta({36, 36});
    close->gameObject()->GetComponent<sl::Image>()->sliceBorder = 18;
    Pin(close->gameObject(), Edge::TopRight, {-12, -12});
    OnClick(close, bar, &TrackerAudioPlayer::Stop);
}

namespace {

void BuildOrbitNarration(sl::Scene& scene, const std::vector<std::string>& planets) {
    sl::GameObject* go = Child(scene, "VoiceOverManager", nullptr);
    auto* vo = go->AddComponent<VoiceOverManager>();
    vo->audioSource = go->AddComponent<sl::AudioSource>();
    for (const std::string& planet : planets) vo->planetVOs.push_back(NarrationClipFor(planet));
}

// A page object under the kind's parent, hidden, listed among the kind's pages: a panel over the
// screen, inset by the large spacing step.
sl::GameObject* PageObject(sl::Scene& scene, sl::GameObject* parent, const std::string& name) {
    const Style& style = TheStyle();
    sl::GameObject* page = Rect(scene, name, parent);
    Fill(page, style.space.l, style.space.l, style.space.l, style.space.l);
    RoundedPicture(page, style.palette.surface.WithAlpha(1), style.panelRadius, true, true);
    page->SetActive(false);
    return page;
}

sl::GameObject* NewPage(sl::Scene& scene, sl::GameObject* parent, const CardEntry& entry,
                        std::vector<sl::Ref<sl::GameObject>>& pages) {
    sl::GameObject* page = PageObject(scene, parent, entry.name);
    pages.push_back(page);
    return page;
}

// The page's title, left in its header row (the overlay's close button is at the right).
sl::Text* PageTitle(sl::Scene& scene, sl::GameObject* page, const std::string& text) {
    const Style& style = TheStyle();
    sl::Text* title = Words(Rect(scene, "NameText", page), text, style.type.title, sl::TextAnchor::MiddleLeft);
    title->bold = true;
    title->wrap = false;
    Span(title->gameObject(), Edge::Top, style.space.l, 48, -style.space.m);
    title->gameObject()->rectTransform()->SetSizeDelta({-(2 * style.space.l + 150), 48});
    title->gameObject()->rectTransform()->SetAnchoredPosition({-75, -style.space.m});
    return title;
}

// A column of a page that scrolls when its facts are taller than the page: the viewport clips
// and takes drags, the content stacks its rows and grows with them.
sl::GameObject* ScrolledColumn(sl::Scene& scene, const char* name, sl::GameObject* window, float from, float to) {
    const Style& style = TheStyle();
    sl::GameObject* viewport = Rect(scene, name, window);
    viewport->rectTransform()->SetAnchors({from, 0}, {to, 1});
    viewport->rectTransform()->SetSizeDelta({-style.space.l, 0});
    Picture(viewport, {0, 0, 0, 0}, true);
    viewport->AddComponent<sl::RectMask2D>();
    sl::GameObject* content = Rect(scene, "Content", viewport);
    Span(content, Edge::Top, 0, 10);
    Stack(content, style.space.s, true);
    auto* scroll = viewport->AddComponent<sl::ScrollRect>();
    scroll->content = content->rectTransform();
    scroll->viewport = viewport->rectTransform();
    scroll->horizontal = false;
    return content;
}

// A page with two tabs under its title: the facts and the narration player.
sl::GameObject* Tabs(sl::Scene& scene, sl::GameObject* page, const std::string& bodyName) {
    const Style& style = TheStyle();
    constexpr float kHeader = 190; // the title row and the tabs, which the tab group sizes up to 240 x 100
    auto* group = page->AddComponent<OverlayGroup>();
    auto window = [&](const char* name) {
        sl::GameObject* w = Rect(scene, name, page);
        Fill(w, style.space.l, style.space.l, style.space.l, kHeader);
        return w;
    };
    sl::GameObject* facts = window("Facts");
    sl::GameObject* listen = window("Listen");
    group->tabWindows = {facts, listen};
    const char* labels[] = {"Facts", "Listen"};
    const char* glyphs[] = {icons::kFacts, icons::kListen};
    for (int i = 0; i < 2; ++i) {
        sl::GameObject* tab = Rect(scene, i == 0 ? "FactsTab" : "ListenTab", page, {0, 0}, {230, 90});
        Pin(tab, Edge::TopLeft, {style.space.l + 250.f * static_cast<float>(i), -80});
        auto* face = RoundedPicture(tab, style.palette.surfaceRaised, style.controlRadius, true);
        auto* toggle = tab->AddComponent<sl::Toggle>();
        toggle->targetGraphic = face;
        toggle->stateColors = style.states;
        toggle->stateColors.disabledAlpha = 1; // the open tab is not tappable, and looks chosen instead
        auto* look = tab->AddComponent<OnOffLook>();
        look->face = face;
        look->onColor = style.palette.accent;
        look->offColor = style.palette.surfaceRaised;
        sl::Ref<sl::Toggle> ref = toggle;
        look->state = [ref] { return ref.get() && !ref->interactable; };
        sl::Text* glyph = IconGlyph(scene, tab, glyphs[i], style.type.heading);
        Pin(glyph->gameObject(), Edge::Left, {style.space.l, 0});
        glyph->contrastWith = face;
        sl::Text* label = Words(Rect(scene, "Label", tab), labels[i], style.type.heading, sl::TextAnchor::MiddleLeft);
        Fill(label->gameObject(), 72, 0, 8, 0);
        label->contrastWith = face;
        Bind(toggle->onValueChanged, group, [i](OverlayGroup& g, bool on) {
            if (on) g.OnClickTab(i);
        });
        group->tabButton.push_back(toggle);
    }
    auto* source = listen->AddComponent<sl::AudioSource>();
    auto* player = listen->AddComponent<OverlayTrackerAudioPlayer>();
    player->audioSource = source;
    player->audioTitleText =
        Words(Rect(scene, "Title", listen), bodyName, style.type.heading, sl::TextAnchor::MiddleLeft);
    Span(player->audioTitleText->gameObject(), Edge::Top, 0, 36);
    sl::Button* play = IconButton(scene, "Play", listen, {0, 0}, icons::kPlay, style.palette.accent);
    sl::Button* pause = IconButton(scene, "Pause", listen, {0, 0}, icons::kPause, style.palette.accent);
    for (sl::Button* b : {play, pause}) Pin(b->gameObject(), Edge::TopLeft, {0, -52});
    pause->gameObject()->SetActive(false);
    player->playButton = play->gameObject();
    player->pauseButton = pause->gameObject();
    sl::Slider* scrubber = SliderControl(scene, "Scrubber", listen, {0, 0}, {360, 32});
    Pin(scrubber->gameObject(), Edge::TopLeft, {64, -60});
    player->scrubberSlider = scrubber;
    Bind(scrubber->onValueChanged, player, [](OverlayTrackerAudioPlayer& p, float) { p.OnScrubberMove(); });
    player->audioLenghtText =
        Words(Rect(scene, "Length", listen, {0, 0}, {100, 32}), "", style.type.label, sl::TextAnchor::MiddleLeft);
    player->audioLenghtText->color = style.palette.inkMuted;
    Pin(player->audioLenghtText->gameObject(), Edge::TopLeft, {440, -60});
    OnClick(play, player, [name = bodyName](OverlayTrackerAudioPlayer& p) {
        if (!p.audioSource->clip) p.AssignAudioClip(NarrationClipFor(name));
        p.Play();
    });
    OnClick(pause, player, &OverlayTrackerAudioPlayer::Pause);
    return facts;
}

// The solar-system explorer's record of the body named `name`: its longer description and its
// figures fill the planet and Sun pages, whose card records carry only a few facts.
std::shared_ptr<const SO_HeavenlyBody_Details> BodyDetails(const std::string& name) {
    for (const auto& body : SharedContent().HeavenlyBodies())
        if (body && body->objectName == name) return body;
    return nullptr;
}

// A record's statistics, one "Label: value" line each, as fact rows (a line without a label as a
// paragraph).
void StatisticsRows(sl::Scene& scene, sl::GameObject* column, const std::string& statistics, int fontSize) {
    std::size_t start = 0;
    for (int i = 0; start < statistics.size(); ++i) {
        std::size_t end = statistics.find('\n', start);
        if (end == std::string::npos) end = statistics.size();
        const std::string line = statistics.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::string name = "Statistic" + std::to_string(i);
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            Paragraph(scene, name, column, line, fontSize);
            continue;
        }
        FactRow(scene, name, column, line.substr(0, colon), fontSize)->text = line.substr(colon + 2);
    }
}

// Planet pages sit at their marker's index: Mercury to Neptune, then the Sun at 8. They show the
// body's description with its age and surface area in the left column and its figures (radius,
// mass, distance, periods, temperature, tilt, moons) in the right.
void BuildPlanetPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    const Style& style = TheStyle();
    sl::GameObject* page = PageObject(scene, o.planetsParent.get(), entry.name);
    auto record = CardRecord<BodyKind::Planet>(entry);
    const int index = entry.kind == BodyKind::Sun ? 8 : (record ? std::atoi(record->planetNumber.c_str()) - 1 : -1);
    if (index < 0) return;
    if (o.planetObjects.size() <= static_cast<std::size_t>(index))
        o.planetObjects.resize(static_cast<std::size_t>(index) + 1);
    o.planetObjects[static_cast<std::size_t>(index)] = page;
    PageTitle(scene, page, entry.name);
    sl::GameObject* facts = Tabs(scene, page, entry.name);
    const auto details = BodyDetails(entry.name);
    sl::GameObject* left = ScrolledColumn(scene, "LeftColumn", facts, 0, 0.5f);
    sl::GameObject* right = ScrolledColumn(scene, "RightColumn", facts, 0.5f, 1);
    const std::string& description =
        details && !details->description.empty() ? details->description : (record ? record->description : "");
    Paragraph(scene, "DescriptionText", left, description, style.type.body);
    if (record) {
        FactRow(scene, "AgeText", left, "Age", style.type.body)->text = record->age;
        FactRow(scene, "SurfaceAreaText", left, "Surface area", style.type.body)->text = record->surfaceArea;
    }
    if (details) StatisticsRows(scene, right, details->statistics, style.type.body);
}

// A body's page from its kind's row: the page filler holding the record, with its facts under
// the facts tab in two scrolled columns, the description leading (a probe's page lists its
// instruments after them).
template <BodyKind K> void BuildBodyPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    using Row = CardKind<K>;
    using Page = typename Row::Page;
    const Style& style = TheStyle();
    sl::GameObject* pageObject = NewPage(scene, (o.*Row::kPageParent).get(), entry, o.*Row::kPages);
    auto* page = pageObject->AddComponent<Page>();
    page->scriptableObject = CardRecord<K>(entry);
    sl::Text* title = PageTitle(scene, pageObject, entry.name);
    if (const TextSlot<Page>* s = FindSlot<Page>(Page::kTexts, "NameText")) page->*(s->text) = title;
    sl::GameObject* facts = Tabs(scene, pageObject, entry.name);
    const auto& all = KindRecord<K>::kPageFacts;
    constexpr std::size_t kCount = std::size(KindRecord<K>::kPageFacts);
    // The name is the title; the rest splits in two columns, the first one (with the
    // description) one row shorter.
    sl::GameObject* left = ScrolledColumn(scene, "LeftColumn", facts, 0, 0.5f);
    sl::GameObject* right = ScrolledColumn(scene, "RightColumn", facts, 0.5f, 1);
    std::size_t placed = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto& fact = all[i];
        if (fact.slot == "NameText") continue;
        sl::GameObject* column = placed++ < (kCount - 1) / 2 ? left : right;
        const Fact<typename Row::Record> one[] = {fact};
        FactColumn(scene, column, *page, K, one, style.type.body);
    }
    if constexpr (requires { page->instrumentsTexts; }) {
        page->instrumentsTexts = Paragraph(scene, "InstrumentsText", right, "Instruments:\n", style.type.body);
    }
}

void BuildOverlayPage(sl::Scene& scene, InfoOverlay& o, const CardEntry& entry) {
    if (IsPlanetCard(entry.kind)) return BuildPlanetPage(scene, o, entry);
    VisitBodyKind(entry.kind, [&](auto kind) {
        if constexpr (HasCardRow<kind.kKind>) BuildBodyPage<kind.kKind>(scene, o, entry);
    });
}

void BuildInfoOverlay(sl::Scene& scene) {
    const Style& style = TheStyle();
    // Over the card scene and the shell's top bar, under the inbox and the dialogs.
    sl::GameObject* root = RootCanvas(scene, "InfoOverlay", 15);
    root->AddComponent<sl::CanvasGroup>();
    auto* overlay = root->AddComponent<InfoOverlay>();
    Scrim(scene, "Scrim", root);
    for (const InfoOverlay::PageKind& kind : InfoOverlay::kPageKinds) {
        sl::GameObject* parent = Rect(scene, kind.parentName, root);
        Fill(parent);
        overlay->*kind.parent = parent;
    }
    // A page per card: many objects that no one sees until a card's info button is pressed.
    scene.Defer([&scene, ref = sl::Ref<InfoOverlay>(overlay)] {
        if (InfoOverlay* o = ref.get())
            for (const CardEntry& entry : Cards()) BuildOverlayPage(scene, *o, entry);
    });
    sl::Button* close = IconLabelButton(scene, "Close", root, {0, 0}, {120, style.controlHeight}, icons::kClose,
                                        "Close", style.palette.accent);
    Pin(close->gameObject(), Edge::TopRight, {-(style.space.l + style.space.l), -(style.space.l + style.space.m)});
    OnClick(close, overlay, &InfoOverlay::CloseInfoOverlay);
}

} // namespace

void BuildNarrationAndOverlay(sl::Scene& scene, const std::vector<std::string>& planets) {
    sl::GameObject* canvas = RootCanvas(scene, "NarrationUI", 5);
    BuildNarrationBar(scene, canvas);
    BuildOrbitNarration(scene, planets);
    BuildInfoOverlay(scene);
}

} // namespace starlume
