#include "scenes/kit/Style.h"

#include "engine/services/ServiceContext.h"
#include "scenes/kit/SceneValues.h"

namespace starlume::kit {
namespace {

void ReadPalette(FieldReader& in, Palette& p) {
    ReadColor(in, "surface", p.surface);
    ReadColor(in, "surfaceRaised", p.surfaceRaised);
    ReadColor(in, "field", p.field);
    ReadColor(in, "ink", p.ink);
    ReadColor(in, "inkMuted", p.inkMuted);
    ReadColor(in, "inkOnLight", p.inkOnLight);
    ReadColor(in, "accent", p.accent);
    ReadColor(in, "accentStrong", p.accentStrong);
    ReadColor(in, "success", p.success);
    ReadColor(in, "warning", p.warning);
    ReadColor(in, "danger", p.danger);
    ReadColor(in, "scrim", p.scrim);
    ReadColor(in, "shadow", p.shadow);
}

void ReadSize(FieldReader& in, std::string_view field, int& out) {
    float v = static_cast<float>(out);
    in.Number(field, v);
    out = static_cast<int>(v);
}

void Read2(FieldReader& in, std::string_view field, sl::Vector2& out) {
    sl::Vector3 v{out.x, out.y, 0};
    ReadVector(in, field, v);
    out = {v.x, v.y};
}

Style Load() {
    return LoadSceneValues<Style>("ui/style.json", [](FieldReader& in, Style& s) {
        in.Object("palette", [&](FieldReader& p) { ReadPalette(p, s.palette); });
        in.Object("type", [&](FieldReader& t) {
            ReadSize(t, "title", s.type.title);
            ReadSize(t, "heading", s.type.heading);
            ReadSize(t, "body", s.type.body);
            ReadSize(t, "label", s.type.label);
            ReadSize(t, "caption", s.type.caption);
            ReadSize(t, "icon", s.type.icon);
        });
        in.Object("space", [&](FieldReader& sp) {
            sp.Number("xs", s.space.xs);
            sp.Number("s", s.space.s);
            sp.Number("m", s.space.m);
            sp.Number("l", s.space.l);
            sp.Number("xl", s.space.xl);
        });
        in.Object("radius", [&](FieldReader& r) {
            r.Number("panel", s.panelRadius);
            r.Number("control", s.controlRadius);
        });
        in.Object("shadow", [&](FieldReader& sh) {
            sh.Number("size", s.shadowSize);
            sh.Number("drop", s.shadowDrop);
        });
        in.Object("states", [&](FieldReader& st) {
            st.Number("hoverLighten", s.states.hoverLighten);
            st.Number("pressedDarken", s.states.pressedDarken);
            st.Number("disabledAlpha", s.states.disabledAlpha);
        });
        in.Object("canvas", [&](FieldReader& c) {
            Read2(c, "reference", s.reference);
            c.Number("match", s.match);
            Read2(c, "minimum", s.minimumCanvas);
        });
        in.Object("control", [&](FieldReader& c) {
            c.Number("height", s.controlHeight);
            c.Number("icon", s.iconButton);
        });
    });
}

struct LoadedStyle {
    bool loaded = false;
    Style style;
};

} // namespace

const Style& TheStyle() {
    LoadedStyle& s = sl::WorldLocal<LoadedStyle>();
    if (!s.loaded) {
        s.style = Load();
        s.loaded = true;
    }
    return s.style;
}

sl::Color InkOn(sl::Color face) {
    const Palette& p = TheStyle().palette;
    const float luminance = 0.2126f * face.r + 0.7152f * face.g + 0.0722f * face.b;
    return luminance > 0.5f ? p.inkOnLight : p.ink;
}

} // namespace starlume::kit
