// "Content Bootstrap" (build index 1): the loading screen while the bundle manager reads every
// content pack already on the device, with a bar and percentage per pack and overall, and the
// download manager that knows where packs are kept. The catalogue keys come from
// assets/scenes/packs.json.
#include "content/BundleManager.h"
#include "content/DownloadManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PackValues.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"

namespace starlume {

using namespace kit;

namespace {

// Builds a track with a fill stretched over it and returns the fill, not the track, because
// progress is shown by changing the fill's fillAmount. The corner radius is half the height, which
// rounds the ends fully: a bar 16 high gets a radius of 8.
sl::Image* Bar(sl::Scene& scene, sl::GameObject* parent, const std::string& name, sl::Vector2 at, sl::Vector2 size) {
    sl::GameObject* track = Rect(scene, name, parent, at, size);
    RoundedPicture(track, TheStyle().palette.field, size.y * 0.5f, false);
    sl::GameObject* fillObject = Rect(scene, "Fill", track);
    Fill(fillObject);
    sl::Image* fill = RoundedPicture(fillObject, TheStyle().palette.accent, size.y * 0.5f, false);
    // With a horizontal fill, fillAmount from 0 to 1 decides how much of the picture is drawn, so
    // the rectangle keeps its size; 0 starts the bar empty.
    fill->type = sl::ImageType::Filled;
    fill->fillMethod = sl::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return fill;
}

} // namespace

void BuildContentBootstrapScene(sl::Scene& scene) {
    const Style& style = TheStyle();
    const PackValues values = LoadPackValues();
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    sl::GameObject* canvas = RootCanvas(scene, "Canvas", 0);
    const float rows = static_cast<float>(values.modules.size());
    // The height grows by 30 for each module, and the offsets below use rows * 15, half of that
    // growth, to stay fixed to the top. With 4 modules the box is 260 high: heading at 100,
    // overall bar at 60, percentage at 30, rows from -10 down to -100, above the bottom edge at
    // -130.
    sl::GameObject* loading = Rect(scene, "Loading", canvas, {0, 0}, {600, 140 + rows * 30});
    Label(scene, "Heading", loading, {0, 40 + rows * 15}, {600, 40}, "Loading content", style.type.heading);
    auto* bundles = Child(scene, "BundleManager", nullptr)->AddComponent<BundleManager>();
    Child(scene, "DownloadManager", nullptr)->AddComponent<DownloadManager>();
    bundles->dbEntries = values.Keys();
    bundles->loadingObject = loading;
    bundles->loadingBar = Bar(scene, loading, "LoadingBar", {0, rows * 15}, {500, 16});
    sl::Text* overall = Label(scene, "Percent", loading, {0, rows * 15 - 30}, {200, 30}, "00%", style.type.label);
    bundles->loadingPercentText = overall;
    for (std::size_t i = 0; i < values.modules.size(); ++i) {
        const float y = rows * 15 - 70 - static_cast<float>(i) * 30;
        // Name, bar and percentage cover -250 to -90, -80 to 160 and 170 to 250, together as wide
        // as the overall bar.
        Label(scene, values.modules[i].key + " name", loading, {-170, y}, {160, 26}, values.modules[i].title,
              style.type.caption);
        // Each pass adds one bar and one percentage, so the same index in both lists means the
        // same module.
        bundles->loadingBars.emplace_back(Bar(scene, loading, values.modules[i].key + " bar", {40, y}, {240, 8}));
        bundles->percentTexts.emplace_back(
            Label(scene, values.modules[i].key + " percent", loading, {210, y}, {80, 26}, "00%", style.type.caption));
    }
}

} // namespace starlume
