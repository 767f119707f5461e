/*
 * Reads the cutaway view's angles, colours and bodies from a scene file into one CutawayValues.
 * Colours are listed once per part, while each body has its own layer radii and atmosphere gases,
 * so a colour changed there is not repeated body by body.
 */
#include "scenes/CutawayLooks.h"

#include "catalogue/records/EnumNames.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

// Colours and radii both read their part through here, so the two lists accept the same spellings
// and can be matched by part.
void ReadPart(FieldReader& in, Part& out) { in.Enumeration("part", out, ParsePart); }

} // namespace

CutawayValues LoadCutawayValues() {
    return kit::LoadSceneValues<CutawayValues>("scenes/cutaway-layers.json", [](FieldReader& in, CutawayValues& v) {
        kit::ReadVector(in, "viewAngles", v.viewAngles);
        in.ObjectList("layerColors", v.looks.colours, [](FieldReader& c, cutaway::PartColour& colour) {
            ReadPart(c, colour.part);
            kit::ReadColor(c, "color", colour.color);
        });
        in.ObjectList("bodies", v.looks.bodies, [](FieldReader& b, cutaway::BodyLooks& body) {
            b.Text("name", body.name);
            b.ObjectList("layers", body.layers, [](FieldReader& l, cutaway::LayerRadius& layer) {
                ReadPart(l, layer.part);
                l.Number("radius", layer.radius);
            });
            b.ObjectList("atmosphere", body.atmosphere, [](FieldReader& g, cutaway::Gas& gas) {
                g.Text("gas", gas.name);
                g.Number("percent", gas.percent);
            });
        });
    });
}

} // namespace starlume
