// "Scene_Moons", the moons explorer: one group per planet with moons (Mars, the Earth, Jupiter,
// Saturn, Uranus, Neptune, Pluto), each moon a sphere wearing its surface map, its narration and
// the texts of the moon list; the planet toggles across the top, the chosen planet's moon toggles
// below them, the planet picker on the Navigate dial, and the shared body screen. The groups and
// their moons' sizes and shapes come from assets/scenes/scene-moons.json.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ar/narration/ClipLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/moons/Controller_Moons.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/Slider_Navigator_Moons.h"
#include "scenes/BodyScreen.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

using namespace kit;

struct MoonLook {
    std::string name;
    float radius = 5;
    float stretch = 1; // a lumpy moon's length over its width
};

struct MoonGroup {
    std::string planet;
    std::vector<MoonLook> moons;
};

struct MoonsValues {
    float skyRadius = 900, viewDistance = 3;
    std::vector<MoonGroup> groups;
};

MoonsValues LoadValues() {
    return LoadSceneValues<MoonsValues>("scenes/scene-moons.json", [](FieldReader& in, MoonsValues& v) {
        in.Number("skyRadius", v.skyRadius);
        in.Number("viewDistance", v.viewDistance);
        in.ObjectList("groups", v.groups, [](FieldReader& g, MoonGroup& group) {
            g.Text("planet", group.planet);
            g.ObjectList("moons", group.moons, [](FieldReader& m, MoonLook& moon) {
                m.Text("name", moon.name);
                m.Number("radius", moon.radius);
                m.Number("stretch", moon.stretch, Presence::Optional);
            });
        });
    });
}

MoonPlanet PlanetNamed(const std::string& name) {
    for (int p = 0; p < 7; ++p)
        if (name == MoonPlanetName(static_cast<MoonPlanet>(p))) return static_cast<MoonPlanet>(p);
    return MoonPlanet::Earth;
}

// A moon: 0 its surface (the radius collider), 1 where the camera stops, 2 its turning centre.
Moon* BuildMoon(sl::Scene& scene, sl::GameObject* group, const MoonLook& look, MoonPlanet planet, float viewDistance) {
    sl::GameObject* root = Child(scene, look.name, group);
    sl::GameObject* mesh = Child(scene, "Mesh", root);
    const float d = look.radius * 2;
    mesh->transform()->SetLocalScale({d * look.stretch, d, d});
    mesh->SetTag("PlanetRadiusCollider");
    mesh->AddComponent<sl::SphereCollider>()->radius = 0.5f;
    auto* renderer = mesh->AddComponent<sl::MeshRenderer>();
    renderer->mesh = "sphere";
    auto material = sl::Material::Create(look.name, "Standard");
    material->Texture("_MainTex").texture = "surface:" + look.name;
    renderer->SetSharedMaterial(material);
    sl::GameObject* cameraPos = Child(scene, "CamPos", root);
    cameraPos->transform()->SetLocalPosition({0, 0, -look.radius * viewDistance});
    Child(scene, "Centre", root);
    auto* moon = root->AddComponent<Moon>();
    moon->planet = planet;
    moon->cameraPos = sl::Ref<sl::Transform>(cameraPos->transform());
    moon->m_audioClip = NarrationClipFor(look.name);
    return moon;
}

// The planet picker on the Navigate dial: a free head, its snapped twin and the groups' symbols.
void BuildPicker(sl::Scene& scene, body_screen::Screen& screen, Controller_Moons& c, const MoonsValues& values) {
    body_screen::Dial dial = body_screen::BuildDial(scene, screen.navigationPanel, "Planet", "PLANET");
    dial.fill->fillAmount = 0.25f;
    sl::Image* knob = kit::SnappedKnob(scene, dial);
    auto* picker = dial.head->AddComponent<Slider_Navigator_Moons>();
    picker->img_sliderHead = sl::Ref<sl::Image>(knob);
    const int bands = Slider_Navigator_Moons::kLastBand - Slider_Navigator_Moons::kFirstBand + 1;
    for (int s = 0; s < bands && s < static_cast<int>(values.groups.size()); ++s) {
        const float turn = dial::BandMiddle(s + Slider_Navigator_Moons::kFirstBand) * 6.2831853f;
        sl::GameObject* mark = Rect(scene, "Symbol " + values.groups[s].planet, dial.frame,
                                    {-620 * std::cos(turn), 620 * std::sin(turn)}, {150, 70});
        auto* image = mark->AddComponent<sl::Image>();
        image->sprite = "builtin:glow";
        image->raycastTarget = false;
        Words(Rect(scene, "Text", mark, {0, 0}, {150, 70}), values.groups[s].planet.substr(0, 3), 40);
        picker->imgs_symbols.emplace_back(image);
    }
    c.slider_navigator = sl::Ref<Slider_Navigator_Moons>(picker);
    Bind(picker->onChoose, &c, [](Controller_Moons& m, int symbol) {
        m.curNavIndex = symbol;
        m.CheckPlanetToggle(symbol);
    });
}

} // namespace

void BuildMoonsScene(sl::Scene& scene) {
    const MoonsValues values = LoadValues();
    sl::GameObject* controllerObject = Child(scene, "Controller_Moons", nullptr);
    auto* c = controllerObject->AddComponent<Controller_Moons>();
    c->data_moons = SharedContent().MoonList();
    body_screen::BuildRig(scene, *c, values.skyRadius);

    sl::GameObject* groups = Child(scene, "Planets", nullptr);
    for (const MoonGroup& group : values.groups) {
        sl::GameObject* go = Child(scene, group.planet, groups);
        for (const MoonLook& look : group.moons)
            BuildMoon(scene, go, look, PlanetNamed(group.planet), values.viewDistance);
        c->planets.emplace_back(go->transform());
    }

    body_screen::Screen screen = body_screen::BuildScreen(scene, *c);
    screen.framing->bodyHalfAngle = std::asin(1 / std::max(values.viewDistance, 1.1f)) * sl::mathf::Rad2Deg;
    c->text_moonName = sl::Ref<sl::Text>(screen.title);
    c->text_planet = sl::Ref<sl::Text>(screen.detail);
    c->text_moonType = sl::Ref<sl::Text>(screen.detail2);
    OnClick(screen.previous, c, [](Controller_Moons& m) { m.HandleButton_Navigation(-1); });
    OnClick(screen.next, c, [](Controller_Moons& m) { m.HandleButton_Navigation(1); });

    // Top row: every group's planet toggle (every group has one, whatever the picker shows), and
    // under it the moon toggles of all groups, named "Moon_<moon>_<group>".
    auto* planetGroup = screen.topRow->AddComponent<sl::ToggleGroup>();
    const ListLayout planetRow{{-(static_cast<float>(values.groups.size()) - 1) * 58, 24}, {116, 0}};
    sl::GameObject* moonRow = Rect(scene, "Moon Toggles", screen.topRow, {0, -28}, {900, 44});
    auto* moonGroup = moonRow->AddComponent<sl::ToggleGroup>();
    for (std::size_t g = 0; g < values.groups.size(); ++g) {
        const MoonGroup& group = values.groups[g];
        sl::Toggle* toggle =
            body_screen::ChoiceToggle(scene, group.planet + " Toggle", screen.topRow, planetRow.At(static_cast<int>(g)),
                                      {108, 42}, group.planet, planetGroup);
        toggle->SetIsOnWithoutNotify(static_cast<int>(g) == c->curNavIndex);
        // A planet's own toggle chooses it as the picker does: its moon toggles come with it.
        Bind(toggle->onValueChanged, c, [g = static_cast<int>(g)](Controller_Moons& m, bool on) {
            if (!on) return;
            if (m.curNavIndex == g) return m.HandleToggleGroup_Planets(on);
            m.curNavIndex = g;
            m.CheckPlanetToggle(g);
        });
        c->toggles_planet.emplace_back(toggle);
        const ListLayout moonPlaces{{-(static_cast<float>(group.moons.size()) - 1) * 68, 0}, {136, 0}};
        for (std::size_t k = 0; k < group.moons.size(); ++k) {
            sl::Toggle* moon = body_screen::ChoiceToggle(scene, "Moon_" + group.moons[k].name + "_" + std::to_string(g),
                                                         moonRow, moonPlaces.At(static_cast<int>(k)), {128, 38},
                                                         group.moons[k].name, moonGroup);
            moon->SetIsOnWithoutNotify(k == 0 && static_cast<int>(g) == c->curNavIndex);
            moon->gameObject()->SetActive(static_cast<int>(g) == c->curNavIndex);
            Bind(moon->onValueChanged, c, [](Controller_Moons& m, bool on) {
                if (on) m.HangleToggleGroup_Moons(on);
            });
            c->toggles_moons.emplace_back(moon);
        }
    }
    BuildPicker(scene, screen, *c, values);

    // The first moon in view: the first of the starting planet's group; the other groups hidden.
    for (std::size_t g = 0; g < c->planets.size(); ++g) {
        sl::Transform* group = c->planets[g].get();
        const bool shown = static_cast<int>(g) == c->curNavIndex;
        if (shown && group->childCount() > 0)
            c->curMoon = sl::Ref<Moon>(group->GetChild(0)->gameObject()->GetComponent<Moon>());
        group->gameObject()->SetActive(shown);
    }
}

} // namespace starlume
