// The download menu of the shell: the packs button of the top bar, the panel with the tabs of
// the module groups and, per group, the module cards (the pack's picture from the catalogue, its
// title and blurb, the mark that a download is needed, the progress bar with its percentage, the
// strip that turns green once the pack is registered and the button that opens its scene), and
// the download window that asks before a download. The words and modules come from
// assets/scenes/packs.json.
#include <string>

#include "account/DatabaseManager.h"
#include "content/PackNames.h"
#include "content/ThumbnailManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "modules/AssetDownloadMenu.h"
#include "modules/ExpansionSetAlertBox.h"
#include "modules/ModuleCategoryButton.h"
#include "modules/SceneChangeButton.h"
#include "scenes/PackValues.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"
#include "shell/ArvrManager.h"

namespace starlume {
namespace {

using namespace kit;

// Card size in canvas units. The group widths, the panel's size and the open button's width are
// computed from it, so a change here moves the whole layout.
constexpr sl::Vector2 kCard{224, 264};
constexpr float kPicture = 112;

// Builds one card under `group`, `x` units from the group's left edge. The pieces are placed by
// fixed offsets from the card's top or bottom edge and handed to the ModuleCategoryButton, which
// holds them from then on.
ModuleCategoryButton* BuildModuleCard(sl::Scene& scene, sl::GameObject* group, const PackModuleValues& module, float x,
                                      ArvrManager* switcher, sl::GameObject* menuPanel) {
    const Style& style = TheStyle();
    sl::Button* face = LabelButton(scene, "Module " + module.key, group, {0, 0}, kCard, "");
    sl::GameObject* card = face->gameObject();
    // Starts below the group's title, which is 24 units high. The same space.m + 34 is part of the
    // panel's height in BuildDownloadMenu; change both together.
    Pin(card, Edge::TopLeft, {x, -(style.space.m + 34)});
    if (auto* image = card->GetComponent<sl::Image>()) image->color = style.palette.surfaceRaised;
    auto* module_ = card->AddComponent<ModuleCategoryButton>();
    module_->button = face;
    module_->categoryString = module.key;
    // Derived from the same key as categoryString, so the two cannot disagree about the module.
    module_->category = packs::HolderCategoryFor(module.key);
    module_->title = module.title;
    OnClick(face, module_, &ModuleCategoryButton::OnClick);

    sl::GameObject* strip = Rect(scene, "Strip", card);
    Span(strip, Edge::Top, 0, 6);
    module_->buttonImage = Picture(strip, style.palette.inkMuted, false);

    sl::GameObject* picture = Rect(scene, "Thumbnail", card, {0, 0}, {kPicture, kPicture});
    Pin(picture, Edge::Top, {0, -style.space.m - 6});
    // A plain tile until the catalogue's picture arrives.
    sl::Image* thumb = RoundedPicture(picture, sl::Color::White(), 0, false);
    // The sprite that came with the rounded picture is dropped and the tint set to the field
    // colour. preserveAspect keeps a picture that is not square from being stretched to the 112 x
    // 112 tile.
    thumb->sprite.clear();
    thumb->color = style.palette.field;
    thumb->preserveAspect = true;
    module_->thumbnail = thumb;

    sl::GameObject* mark = Rect(scene, "DownloadMark", card, {0, 0}, {36, 36});
    Pin(mark, Edge::TopRight, {-style.space.s, -style.space.s - 6});
    RoundedPicture(mark, style.palette.accent, 18, false);
    IconGlyph(scene, mark, icons::kDownload, style.type.label)->color = style.palette.inkOnLight;
    // The module gets the whole mark, not just its picture, so the glyph goes with the disc when
    // the mark is switched.
    module_->downloadImage = mark;

    sl::Text* title = Words(Rect(scene, "Title", card), module.title, style.type.body);
    title->bold = true;
    // The picture ends at space.m + 6 + 112 = space.m + 118 below the card's top; the title starts
    // at space.m + 124, and the blurb at space.m + 152, two units under the 26-unit title.
    Span(title->gameObject(), Edge::Top, style.space.s, 26, -(kPicture + style.space.m + 12));
    sl::Text* blurb = Words(Rect(scene, "Blurb", card), module.blurb, style.type.caption);
    blurb->color = style.palette.inkMuted;
    Span(blurb->gameObject(), Edge::Top, style.space.s, 36, -(kPicture + style.space.m + 40));

    // The progress area: a track, its fill and the percentage, shown while downloading.
    sl::GameObject* progress = Rect(scene, "DownloadUi", card);
    // Placed from the card's bottom edge like the open button, which is why it starts hidden.
    Span(progress, Edge::Bottom, style.space.m, 44, style.space.s);
    sl::GameObject* track = Rect(scene, "Track", progress);
    Span(track, Edge::Top, 0, 10);
    RoundedPicture(track, style.palette.field, 5, false);
    sl::GameObject* fillObject = Rect(scene, "Fill", track);
    Fill(fillObject);
    sl::Image* fill = RoundedPicture(fillObject, style.palette.accent, 5, false);
    // A filled image is drawn only up to fillAmount, from 0 to 1. The object is stretched over the
    // track, so the amount is directly the share of the track's width.
    fill->type = sl::ImageType::Filled;
    fill->fillMethod = sl::FillMethod::Horizontal;
    fill->fillAmount = 0;
    module_->downloadFill = fill;
    sl::Text* percent = Words(Rect(scene, "Percent", progress), "00.0%", style.type.label);
    Span(percent->gameObject(), Edge::Bottom, 0, 26);
    module_->downloadPercent = percent;
    module_->downloadUi = progress;
    // Hidden as one object: the track, the fill and the percentage follow their parent.
    progress->SetActive(false);

    // Opens the module's scene once its pack is there.
    sl::Button* open =
        PushButton(scene, "OpenButton", card, {0, 0}, {kCard.x - 2 * style.space.m, 40}, "Open", style.palette.accent);
    Pin(open->gameObject(), Edge::Bottom, {0, style.space.m});
    // The scene's name is copied because `module` belongs to values that are gone once
    // BuildDownloadMenu returns. The panel is closed first, then the scene is named, and only then
    // is the mode switched, since that call is given nothing but the mode.
    OnClick(open, switcher, [scene_ = module.scene, menuPanel](ArvrManager& s) {
        menuPanel->SetActive(false);
        s.SetNonArScene(scene_);
        s.ARVRMode("NonAR");
    });
    // The card has two buttons: its face goes to ModuleCategoryButton::OnClick, this one straight
    // to the switcher.
    module_->subButton = open;
    return module_;
}

// The component sits on the root and the visible part is a child, so hiding the window leaves the
// component's own object active.
void BuildDownloadWindow(sl::Scene& scene, sl::GameObject* dialogs) {
    const Style& style = TheStyle();
    sl::GameObject* root = Rect(scene, "ExpansionSetAlertBox", dialogs);
    Fill(root);
    auto* box = root->AddComponent<Korvin::ExpansionSetAlertBox>();
    sl::GameObject* window = Rect(scene, "DownloadWindow", root);
    Fill(window);
    // The scrim fills the root and takes presses, so the cards behind the window cannot be pressed
    // while it is open.
    Picture(window, style.palette.scrim, true);
    sl::GameObject* panel = Panel(scene, "Window", window, {0, 0}, {480, 200});
    sl::Text* message = Label(scene, "Message", panel, {0, 40}, {440, 60}, "Download this pack?", style.type.heading);
    message->bold = true;
    box->messageText = message;
    OnClick(PushButton(scene, "DownloadButton", panel, {-100, -45}, {180, style.controlHeight}, "Download",
                       style.palette.accent),
            box, &Korvin::ExpansionSetAlertBox::OnClickDownload);
    OnClick(PushButton(scene, "CancelButton", panel, {100, -45}, {180, style.controlHeight}, "Cancel",
                       style.palette.surfaceRaised),
            box, &Korvin::ExpansionSetAlertBox::OnCloseDownload);
    box->downloadWindow = window;
    window->SetActive(false);
}

} // namespace

// Measures the groups, builds the panel with its tabs and cards, then the top bar's button and the
// download window. `values` ends with this function, so handlers may capture objects or copies but
// no references into it.
void BuildDownloadMenu(sl::Scene& scene, sl::GameObject* canvas, sl::GameObject* dialogs, ArvrManager* switcher) {
    const Style& style = TheStyle();
    const PackValues values = LoadPackValues();
    // Has no parent, so closing the panel does not switch it off.
    Child(scene, "ThumbnailManager", nullptr)->AddComponent<ThumbnailManager>();

    sl::GameObject* packsCanvas = RootCanvas(scene, "PacksCanvas", 24);
    const float pad = style.space.l;
    const float groupGap = style.space.l;
    // Each group is as wide as its cards; the groups sit side by side.
    std::vector<int> perGroup(values.groups.size(), 0);
    // A module whose group is out of range is not counted here and gets no card below, so the
    // widths and the cards agree.
    for (const PackModuleValues& m : values.modules)
        if (m.group >= 0 && static_cast<std::size_t>(m.group) < perGroup.size()) ++perGroup[static_cast<int>(m.group)];
    // A group of n cards is n * (224 + space.m) - space.m wide, as the last card needs no gap: two
    // cards take 448 + space.m. groupGap is added between groups but not after the last.
    float width = pad * 2;
    for (std::size_t g = 0; g < perGroup.size(); ++g)
        width += perGroup[g] * (kCard.x + style.space.m) - style.space.m + (g + 1 < perGroup.size() ? groupGap : 0);
    // The height follows the offsets used below: 72 + 56 down to the groups, 34 + space.m down to
    // the cards, the card's 264, and `pad` under it.
    const sl::Vector2 size{std::max(width, 560.f), 72 + 56 + 34 + kCard.y + pad + style.space.m};

    sl::GameObject* panel = Panel(scene, "AssetDownloadMenu", packsCanvas, {0, -20}, size);
    auto* menu = panel->AddComponent<AssetDownloadMenu>();
    sl::Text* heading =
        Words(Rect(scene, "Title", panel), values.title, style.type.heading, sl::TextAnchor::MiddleLeft);
    heading->bold = true;
    Span(heading->gameObject(), Edge::Top, pad, 36, -style.space.m);
    sl::Text* intro = Words(Rect(scene, "Intro", panel), values.intro, style.type.label, sl::TextAnchor::MiddleLeft);
    intro->color = style.palette.inkMuted;
    Span(intro->gameObject(), Edge::Top, pad, 24, -(style.space.m + 38));
    sl::Button* close = IconButton(scene, "CloseButton", panel, {0, 0}, icons::kClose, style.palette.surfaceRaised);
    Pin(close->gameObject(), Edge::TopRight, {-style.space.m, -style.space.m});

    // The tabs: every group, then each alone.
    sl::GameObject* tabs = Rect(scene, "Tabs", panel);
    Span(tabs, Edge::Top, pad, 44, -(72 + style.space.s));
    sl::Button* all = PushButton(scene, "AllGroups", tabs, {0, 0}, {150, 40}, "All", style.palette.surfaceRaised);
    Pin(all->gameObject(), Edge::Left, {0, 0});
    OnClick(all, menu, &AssetDownloadMenu::ShowAllBundleGroups);

    float x = pad;
    for (std::size_t g = 0; g < values.groups.size(); ++g) {
        sl::Button* tab = PushButton(scene, "Tab " + values.groups[g], tabs, {0, 0}, {150, 40}, values.groups[g],
                                     style.palette.surfaceRaised);
        // Slot 0 belongs to "All". Tabs are 150 wide with a gap of 8, so group 0 stands at 158 and
        // group 1 at 316.
        Pin(tab->gameObject(), Edge::Left, {158.f * static_cast<float>(g + 1), 0});
        auto* change = tab->gameObject()->AddComponent<SceneChangeButton>();
        // Must equal the group's position in menu->bundleGroup. It does because each pass of this
        // loop makes one tab and appends one group; skipping a group in only one of the two places
        // would shift the rest.
        change->bundleGroupIndex = static_cast<int>(g);
        OnClick(tab, change, &SceneChangeButton::PopUpBundleGroup);

        const float groupWidth = perGroup[g] * (kCard.x + style.space.m) - style.space.m;
        sl::GameObject* group = Rect(scene, "Group " + values.groups[g], panel, {0, 0}, {groupWidth, kCard.y + 40});
        Pin(group, Edge::TopLeft, {x, -(72 + 56)});
        sl::Text* name =
            Words(Rect(scene, "GroupTitle", group), values.groups[g], style.type.label, sl::TextAnchor::MiddleLeft);
        name->color = style.palette.inkMuted;
        Span(name->gameObject(), Edge::Top, 0, 24);
        float cardX = 0;
        for (const PackModuleValues& m : values.modules) {
            // A negative group turns into a huge number in this cast and so matches no index.
            if (static_cast<std::size_t>(m.group) != g) continue;
            BuildModuleCard(scene, group, m, cardX, switcher, panel);
            cardX += kCard.x + style.space.m;
        }
        menu->bundleGroup.emplace_back(group);
        x += groupWidth + groupGap;
    }
    sl::GameObject* panelObject = panel;
    OnClick(close, menu, [panelObject](AssetDownloadMenu&) { panelObject->SetActive(false); });
    // Closed only after the cards and tabs are built and bound.
    panel->SetActive(false);

    sl::Button* open = IconButton(scene, "PacksButton", canvas, {0, 0}, icons::kDownload, style.palette.surfaceRaised);
    const float step = style.iconButton + style.space.s;
    // Leaves three button places free to its right, after a margin of 16.
    Pin(open->gameObject(), Edge::TopRight, {-(16 + 3 * step), -12});
    // The panel is flipped first, so activeSelf() below gives the new state. Showing all groups on
    // each press means a reopened menu does not keep the last tab's choice.
    OnClick(open, menu, [panelObject](AssetDownloadMenu& m) {
        panelObject->SetActive(!panelObject->activeSelf());
        m.ShowAllBundleGroups();
        // The catalogue's pictures and sizes are read when the menu is first opened.
        Korvin::DatabaseManager* database = Korvin::DatabaseManager::instance();
        // Asks only on an opening press, and not while an update runs or after one has finished,
        // so quick repeated presses do not start a second read.
        if (panelObject->activeSelf() && database && !database->isDatabaseUpdated && !database->isUpdating)
            database->GetAssetsDB(false);
    });

    // Goes under `dialogs`, not under the panel, so it does not depend on the panel being open.
    BuildDownloadWindow(scene, dialogs);
}

} // namespace starlume
