#include "scenes/ViewerValues.h"

#include "scenes/kit/SceneValues.h"

namespace starlume {

using namespace kit;

ViewerValues LoadViewerValues() {
    return LoadSceneValues<ViewerValues>("scenes/viewer.json", [](FieldReader& in, ViewerValues& v) {
        in.Object("rig", [&](FieldReader& rig) {
            rig.Number("eyeSeparation", v.eyeSeparation);
            rig.Number("keyTurnSpeed", v.keyTurnSpeed);
            rig.Number("menuDistance", v.menuDistance);
            rig.Number("menuDrop", v.menuDrop);
        });
        in.Object("floor", [&](FieldReader& floor) {
            floor.Number("size", v.floorSize);
            ReadColor(floor, "color", v.floorColor);
            ReadColor(floor, "gridColor", v.gridColor);
            floor.Number("gridSpacing", v.gridSpacing);
        });
        in.Object("pointer", [&](FieldReader& pointer) {
            pointer.Number("size", v.pointerSize);
            ReadColor(pointer, "color", v.pointerColor);
        });
        in.ObjectList("planets", v.planets, [](FieldReader& p, ViewerPlanet& planet) {
            p.Text("name", planet.name);
            ReadVector(p, "position", planet.position);
            p.Number("size", planet.size);
            p.Number("spin", planet.spin, Presence::Optional);
        });
        in.Object("highlight", [&](FieldReader& h) {
            ReadColor(h, "color", v.highlightColor);
            h.Number("scale", v.highlightScale);
            h.Number("gazeGrowth", v.gazeGrowth);
        });
        in.Object("reticle", [&](FieldReader& r) {
            r.Text("default", v.reticleDefault);
            r.Text("tap", v.reticleTap);
            r.Text("audio", v.reticleAudio);
            r.Number("size", v.reticleSize);
        });
        auto slider = [](ViewerSlider& s) {
            return [&s](FieldReader& r) {
                r.Number("min", s.min);
                r.Number("max", s.max);
                r.Number("value", s.value);
                r.Number("step", s.step);
            };
        };
        in.Object("speedSlider", slider(v.speed));
        in.Object("heightSlider", slider(v.height));
        in.Object("words", [&](FieldReader& w) {
            w.Text("title", v.title);
            w.Text("speed", v.speedLabel);
            w.Text("height", v.heightLabel);
            w.Text("close", v.close);
            w.Text("menu", v.menu);
        });
    });
}

} // namespace starlume
