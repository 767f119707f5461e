/*
 * Draws the user interface through one quad batch, in two separate passes: DrawOverlay for
 * screen-space canvases and open dropdown lists, DrawWorldCanvases for canvases standing in the
 * scene. Each pass collects its root canvases in sorting order, sets the GL state and projection,
 * then walks every canvas with DrawTree, which hands images and texts to their own drawing
 * methods. The walk depends on members the pass sets beforehand: screenSpace_ decides whether
 * masks clip, and pixelsPerUnit_ how finely text is rasterised. Quads are only queued until a
 * flush, so GL state must not change while quads meant for the old state are waiting.
 */
#include "app/frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/DropdownList.h"
#include "app/frontend/ImageFill.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"

namespace starlume::frontend {
namespace {

// Texts of world-space canvases are rasterised at this many pixels per canvas unit.
constexpr float kWorldTextDensity = 2;

// Makes one unit one pixel, with the origin at the bottom left. For 1920 x 1080 the centred
// projection spans 540 up and down and 960 to each side, and the shift by (-960, -540) brings
// pixel (0, 0) to the lower left corner. The wide depth range keeps tilted or offset elements from
// being cut.
sl::Matrix4x4 PixelProjection(int width, int height) {
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    sl::Matrix4x4 ortho = sl::Matrix4x4::Orthographic(h * 0.5f, w / h, -10000, 10000);
    return ortho * sl::Matrix4x4::TRS({-w * 0.5f, -h * 0.5f, 0}, sl::Quaternion::Identity(), sl::Vector3::One());
}

// The top-right corner is not read: it follows from the other three as long as the shape is a
// parallelogram, which a transformed rectangle is.
sl::Vector3 Bilinear(const std::array<sl::Vector3, 4>& c, sl::Vector2 uv) {
    // Corners: bottom-left, top-left, top-right, bottom-right.
    return c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y;
}

HorizontalAlign HorizontalOf(sl::TextAnchor a) {
    switch (a) {
    case sl::TextAnchor::UpperCenter:
    case sl::TextAnchor::MiddleCenter:
    case sl::TextAnchor::LowerCenter: return HorizontalAlign::Center;
    case sl::TextAnchor::UpperRight:
    case sl::TextAnchor::MiddleRight:
    case sl::TextAnchor::LowerRight: return HorizontalAlign::Right;
    default: return HorizontalAlign::Left;
    }
}

// 0 = top, 1 = middle, 2 = bottom
int VerticalOf(sl::TextAnchor a) { return static_cast<int>(a) / 3; }

} // namespace

// The caches cannot be copied and are held by reference, so they must outlive the renderer.
UiRenderer::UiRenderer(TextureCache& textures, TextCache& texts, QuadBatch& batch)
    : textures_(textures), texts_(texts), batch_(batch) {}

// Refills roots_, which both passes share, so the list is good only for the pass that asked for
// it. Lower orders come first and are covered by higher ones; the stable sort keeps canvases of
// equal order in the sequence EventSystem lists them, so they do not swap between frames.
void UiRenderer::SortedRootCanvases(bool worldSpace) {
    roots_.clear();
    for (sl::Canvas* c : sl::EventSystem::Canvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && (c->renderMode == sl::RenderMode::WorldSpace) == worldSpace)
            roots_.push_back(c);
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](sl::Canvas* a, sl::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiRenderer::DrawOverlay(int width, int height) {
    height_ = height;
    SortedRootCanvases(false);
    if (roots_.empty() && ExpandedDropdowns().empty()) { // nothing on screen: no pass to set up
        // Ends the text cache's frame on this early way out too, so texts last shown on a closed
        // screen still age. DrawWorldCanvases leaves this to DrawOverlay; a second call in one
        // frame would make texts expire sooner.
        texts_.EndFrame();
        return;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target collects true coverage: a 0.5 quad over an
    // empty target leaves 0.5, where the colour factors would leave 0.25. Over an opaque target it
    // stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(PixelProjection(width, height), textures_.White());
    screenSpace_ = true;
    for (sl::Canvas* canvas : roots_) {
        canvas->FitToScreen(width, height);
        // Read after the canvas is fitted to this window size; the text methods use it to
        // rasterise at the size the text has on screen.
        pixelsPerUnit_ = canvas->scaleFactor();
        DrawTree(canvas->transform(), 1);
    }
    pixelsPerUnit_ = 1;
    // Last, so that open lists lie above every canvas whatever its sorting order.
    DrawDropdownLists();
    batch_.Flush();
    ApplyScissor({});
    glDisable(GL_BLEND);
    texts_.EndFrame();
}

// The depth test is left as the caller set it for the first group, so the scene can hide those
// canvases. Depth writes are off because the quads are blended: a clear corner of one must not
// block what is drawn behind it later. Canvases marked drawOnTop wait for a second group without
// depth test, and sorting order holds only within each group.
void UiRenderer::DrawWorldCanvases(const sl::Matrix4x4& viewProj, const sl::Camera& camera) {
    SortedRootCanvases(true);
    if (roots_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    batch_.Begin(viewProj, textures_.White());
    screenSpace_ = false;
    pixelsPerUnit_ = kWorldTextDensity;
    int mask = camera.cullingMask;
    bool anyOnTop = false;
    for (sl::Canvas* canvas : roots_) {
        // A canvas on layer 5 needs bit 32 of the camera's mask. The & 31 keeps the shift inside
        // the 32 bits of the mask.
        if (!(mask & (1 << (canvas->gameObject()->layer() & 31)))) continue;
        if (canvas->drawOnTop) anyOnTop = true;
        else DrawTree(canvas->transform(), 1);
    }
    // Must come before the depth test is switched off, or the queued quads of the first group
    // would be drawn without it.
    batch_.Flush();
    if (anyOnTop) {
        glDisable(GL_DEPTH_TEST);
        for (sl::Canvas* canvas : roots_)
            if (canvas->drawOnTop && (mask & (1 << (canvas->gameObject()->layer() & 31))))
                DrawTree(canvas->transform(), 1);
        batch_.Flush();
        glEnable(GL_DEPTH_TEST);
    }
    screenSpace_ = true;
    glDepthMask(GL_TRUE);
}

// Flushes first because the waiting quads belong to the old clip area. GL rejects a negative size,
// so only the values passed to it are raised to zero; scissor_ keeps the negative size, and a
// further intersection with it stays empty.
void UiRenderer::ApplyScissor(const Scissor& s) {
    batch_.Flush();
    scissor_ = s;
    if (s.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.x, s.y, std::max(0, s.w), std::max(0, s.h));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Uses only the bottom-left and top-right corners, so the rectangle is taken to be upright on
// screen.
void UiRenderer::ClipTo(const sl::RectTransform& rect) {
    auto corners = rect.GetScreenCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    // A mask collapsed past nothing (a banner folded to a negative width) shows nothing.
    Scissor s{true, static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
              static_cast<int>(std::ceil(std::max(0.f, x1 - x0))), static_cast<int>(std::ceil(std::max(0.f, y1 - y0)))};
    if (scissor_.on) {
        // Nested clips intersect: an outer clip from 0 to 100 and an inner one from 80 to 130
        // leave 80 to 100, a width of 20. Clips that do not touch give a negative size, which
        // ApplyScissor turns into an empty area.
        int ax = std::max(s.x, scissor_.x), ay = std::max(s.y, scissor_.y);
        int bx = std::min(s.x + s.w, scissor_.x + scissor_.w), by = std::min(s.y + s.h, scissor_.y + scissor_.h);
        s = {true, ax, ay, bx - ax, by - ay};
    }
    ApplyScissor(s);
}

// The first match wins. DrawTree uses static_cast on the strength of the answer, so a kind may be
// returned only for a component that passed the matching dynamic_cast.
UiRenderer::UiKind UiRenderer::UiKindOf(const sl::Component& c) {
    if (dynamic_cast<const sl::CanvasGroup*>(&c)) return UiKind::Group;
    if (dynamic_cast<const sl::InputField*>(&c)) return UiKind::Field;
    if (dynamic_cast<const sl::ScrollRect*>(&c)) return UiKind::Scroll;
    if (dynamic_cast<const sl::RectMask2D*>(&c)) return UiKind::Mask;
    if (dynamic_cast<const sl::Image*>(&c)) return UiKind::Image;
    if (dynamic_cast<const sl::Text*>(&c)) return UiKind::Text;
    return UiKind::None;
}

// Draws an object, then its children, so children cover their parent and later siblings cover
// earlier ones. Alpha is passed by value, while the clip area and the caret's text are members
// saved here and put back at the end; without that, a mask or a focused field would affect the
// siblings that follow. A disabled canvas hides its whole subtree.
void UiRenderer::DrawTree(sl::Transform* t, float alpha) {
    sl::GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    if (auto* canvas = go->GetComponent<sl::Canvas>(); canvas && !canvas->enabled()) return;
    Scissor saved = scissor_;
    bool clipped = false;
    const sl::GameObject* savedCaret = caretText_;
    // Runs before anything is drawn, so a group, mask or field takes effect wherever it stands in
    // the object's component list, even after the image it applies to.
    for (const auto& c : go->components()) {
        sl::Component* comp = c.get();
        if (comp->IsPendingDestroy()) continue;
        const UiKind kind = kinds_.Of(*comp, UiKindOf);
        if (kind == UiKind::Group) {
            const auto* group = static_cast<sl::CanvasGroup*>(comp);
            // Groups multiply down the tree: 0.5 inside 0.5 shows at 0.25. One that ignores its
            // parents starts again from its own value.
            if (group->enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
        if (kind == UiKind::Field) {
            auto* field = static_cast<sl::InputField*>(comp);
            if (field->isFocused()) caretText_ = field->textComponent.get();
        }
        // A scroll view shows its content only inside its viewport, a mask only inside itself
        // (screen-space canvases).
        const sl::RectTransform* clip = nullptr;
        if (kind == UiKind::Scroll) clip = static_cast<sl::ScrollRect*>(comp)->viewport.get();
        if (kind == UiKind::Mask && comp->enabled()) clip = go->rectTransform();
        if (clip && screenSpace_) {
            ClipTo(*clip);
            clipped = true;
        }
    }
    if (alpha > 0) {
        // An object without a RectTransform draws nothing itself, but its children are still
        // visited.
        if (auto* rt = go->rectTransform())
            for (const auto& c : go->components()) {
                if (c->IsPendingDestroy() || !c->enabled()) continue;
                const UiKind kind = kinds_.Of(*c, UiKindOf);
                if (kind == UiKind::Image) DrawImage(*static_cast<sl::Image*>(c.get()), *rt, alpha);
                else if (kind == UiKind::Text) DrawText(*static_cast<sl::Text*>(c.get()), *rt, alpha);
            }
        for (sl::Transform* child : t->children()) DrawTree(child, alpha);
    }
    caretText_ = savedCaret;
    // Restored only if this object clipped, since every call flushes the batch.
    if (clipped) ApplyScissor(saved);
}

// Cuts the rectangle into nine parts whose corners keep their size while edges and middle stretch:
// 100 wide with a border of 8 gives columns of 8, 84 and 8. The border is held to half of each
// side, so 16 on a width of 20 becomes 10; the middle column then has no width and is skipped. A
// negative width or height draws nothing.
void UiRenderer::DrawSliced(const sl::Matrix4x4& m, sl::Rect r, float border, sl::Color c) {
    const float b = std::max(0.f, std::min({border, r.width * 0.5f, r.height * 0.5f}));
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    // The sprite's corners are its four quarters: a disc becomes a rounded rectangle.
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            batch_.Quad({m.MultiplyPoint3x4({xs[i], ys[j], 0}), {uv[i], uv[j]}, c},
                        {m.MultiplyPoint3x4({xs[i + 1], ys[j], 0}), {uv[i + 1], uv[j]}, c},
                        {m.MultiplyPoint3x4({xs[i + 1], ys[j + 1], 0}), {uv[i + 1], uv[j + 1]}, c},
                        {m.MultiplyPoint3x4({xs[i], ys[j + 1], 0}), {uv[i], uv[j + 1]}, c});
        }
}

void UiRenderer::DrawImage(const sl::Image& image, const sl::RectTransform& rt, float alpha) {
    sl::Color shown = image.color;
    // A control's face shows its state: lighter under the pointer, darker held, faded disabled.
    if (auto* control = image.gameObject()->GetComponent<sl::Selectable>();
        control && control->targetGraphic.get() == &image)
        shown = control->Shown(shown);
    sl::Color c = shown.WithAlpha(shown.a * alpha);
    if (c.a <= 0) return;
    const sl::Matrix4x4& m = rt.localToWorldMatrix();
    const sl::Rect r = rt.rect();
    if (image.shadowSize > 0 && image.shadowColor.a > 0) {
        const float s = image.shadowSize;
        // The shadow reaches s beyond the panel on each side and is moved down by the drop: a 100
        // x 40 panel with size 10 gets 120 x 60. Its border grows by the same s, so the rounding
        // follows the panel's. It is queued before the image and so lies beneath it, and it fades
        // with the image's alpha.
        const sl::Rect spread{r.x - s, r.y - s - image.shadowDrop, r.width + 2 * s, r.height + 2 * s};
        batch_.SetTexture(textures_.Get("builtin:shadow"));
        DrawSliced(m, spread, s + image.sliceBorder, image.shadowColor.WithAlpha(image.shadowColor.a * c.a));
    }
    batch_.SetTexture(image.sprite.empty() ? textures_.White() : textures_.Get(image.sprite));
    if (image.type == sl::ImageType::Sliced && image.sliceBorder > 0) {
        DrawSliced(m, r, image.sliceBorder, c);
        return;
    }
    auto corners = rt.GetWorldCorners();
    if (image.type != sl::ImageType::Filled || image.fillAmount >= 1) {
        // World corners run bottom-left, top-left, top-right, bottom-right, hence 0, 3, 2, 1 to go
        // round from the bottom left by way of the bottom right.
        batch_.Quad({corners[0], {0, 0}, c}, {corners[3], {1, 0}, c}, {corners[2], {1, 1}, c}, {corners[1], {0, 1}, c});
        return;
    }
    fillScratch_.clear();
    // The points come in threes, in the unit square. Each serves as texture coordinate and,
    // through Bilinear, as position, so a partial fill uncovers part of the sprite instead of
    // squeezing it. The scratch list is a member so that its memory is reused.
    FillTriangles(image.fillMethod, image.fillAmount, image.fillOrigin, image.fillClockwise, fillScratch_);
    for (std::size_t i = 0; i + 2 < fillScratch_.size(); i += 3) {
        sl::Vector2 a = fillScratch_[i], b = fillScratch_[i + 1], d = fillScratch_[i + 2];
        batch_.Triangle({Bilinear(corners, a), a, c}, {Bilinear(corners, b), b, c}, {Bilinear(corners, d), d, c});
    }
}

// Expects runs_ as DrawText has just filled it. Runs are stacked as blocks, each below the one
// before, so a first loop adds up the heights to find where the stack starts and a second draws.
// Both ask the cache for the same requests, so the second normally finds the textures already
// made.
void UiRenderer::DrawTaggedText(const sl::Text& text, const sl::RectTransform& rt, float alpha) {
    const float density = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 1;
    const sl::Rect r = rt.rect();
    const float lineHeight = static_cast<float>(text.fontSize) * 1.2f;
    TextRequest request;
    request.font = text.font;
    request.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * density)), 1, 400);
    request.bold = text.bold;
    request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(r.width * density)) : 0;
    request.align = HorizontalOf(text.alignment);
    // Each run's lines: its text less the line break that ends it (a run of breaks alone keeps
    // one blank line per break).
    auto linesOf = [](std::string_view run) {
        if (!run.empty() && run.back() == '\n') run.remove_suffix(1);
        return run;
    };
    float total = 0;
    for (const TextRun& run : runs_) {
        const std::string_view lines = linesOf(run.text);
        request.text = lines;
        const TextImage img = texts_.Get(request);
        // Image sizes are in pixels and go back to canvas units. A run without a texture is
        // counted by its lines: "\n\n" loses one break, keeps one and counts as two lines, 48
        // units at font size 20.
        total += img.texture ? static_cast<float>(img.height) / density
                             : lineHeight * static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
    }
    const int v = VerticalOf(text.alignment);
    // The top edge of the stack. With a rectangle from 0 to 100 and a total of 40 it is 100 for
    // top, 70 for middle and 40 for bottom alignment.
    float top = v == 0 ? r.y + r.height : v == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    const sl::Matrix4x4& m = rt.localToWorldMatrix();
    const sl::Color ink = text.Ink();
    for (const TextRun& run : runs_) {
        const std::string_view lines = linesOf(run.text);
        request.text = lines;
        const TextImage img = texts_.Get(request);
        if (!img.texture) {
            // Must match the height the first loop counted for such a run, or the runs below would
            // shift.
            top -= lineHeight * static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
            continue;
        }
        const sl::Color base = run.colour.value_or(ink);
        const sl::Color c = base.WithAlpha(base.a * ink.a * alpha);
        const float w = static_cast<float>(img.width) / density, h = static_cast<float>(img.height) / density;
        float x = r.x;
        if (request.align == HorizontalAlign::Center) x = r.x + (r.width - w) * 0.5f;
        if (request.align == HorizontalAlign::Right) x = r.x + r.width - w;
        const float y = top - h;
        batch_.SetTexture(*img.texture);
        batch_.Quad({m.MultiplyPoint3x4({x, y, 0}), {0, 0}, c}, {m.MultiplyPoint3x4({x + w, y, 0}), {1, 0}, c},
                    {m.MultiplyPoint3x4({x + w, y + h, 0}), {1, 1}, c}, {m.MultiplyPoint3x4({x, y + h, 0}), {0, 1}, c});
        top = y;
    }
}

void UiRenderer::DrawText(const sl::Text& text, const sl::RectTransform& rt, float alpha) {
    if (text.text.find("<#") != std::string::npos) {
        SplitColourTags(text.text, runs_);
        // A single run without colour means that no tag took effect, and the text goes on as plain
        // text below.
        if (runs_.size() > 1 || runs_.front().colour) return DrawTaggedText(text, rt, alpha);
    }
    const sl::Color ink = text.Ink();
    sl::Color c = ink.WithAlpha(ink.a * alpha);
    bool caret = caretText_ == text.gameObject();
    // An empty text goes on only when it belongs to the focused field, which must still show its
    // caret.
    if (c.a <= 0 || (text.text.empty() && !caret)) return;
    float density = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 1;
    sl::Rect r = rt.rect();
    TextRequest request;
    request.text = text.text;
    request.font = text.font;
    // Rasterises at the size on screen and divides by density again below: font size 20 at density
    // 2 is drawn from 40-pixel glyphs yet covers 20 units, so it stays sharp when scaled.
    request.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * density)), 1, 400);
    request.bold = text.bold;
    // At least 1, because 0 would mean no wrapping: a rectangle shrunk to nothing would otherwise
    // show its text in full width.
    request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(r.width * density)) : 0;
    request.align = HorizontalOf(text.alignment);
    TextImage img = texts_.Get(request);
    float w = static_cast<float>(img.width) / density, h = static_cast<float>(img.height) / density;
    float x = r.x;
    if (request.align == HorizontalAlign::Center) x = r.x + (r.width - w) * 0.5f;
    if (request.align == HorizontalAlign::Right) x = r.x + r.width - w;
    int v = VerticalOf(text.alignment);
    // The lower edge of the image: in a rectangle from 0 to 100, a text 20 high starts at 80, 40
    // or 0.
    float y = v == 0 ? r.y + r.height - h : v == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    const sl::Matrix4x4& m = rt.localToWorldMatrix();
    if (img.texture) {
        batch_.SetTexture(*img.texture);
        batch_.Quad({m.MultiplyPoint3x4({x, y, 0}), {0, 0}, c}, {m.MultiplyPoint3x4({x + w, y, 0}), {1, 0}, c},
                    {m.MultiplyPoint3x4({x + w, y + h, 0}), {1, 1}, c}, {m.MultiplyPoint3x4({x, y + h, 0}), {0, 1}, c});
    }
    // The caret blinks once a second and shows for the first 0.6 of it.
    if (caret && std::fmod(sl::World::Get().time.unscaledTime, 1.0) < 0.6) {
        float lineH = static_cast<float>(text.fontSize) * 1.2f;
        // Without an image w is 0, so x is already the middle or right edge the alignment asks
        // for.
        float cx = img.texture ? x + w + 1 : (request.align == HorizontalAlign::Left ? r.x : x);
        float cy = img.texture ? y : r.y + (r.height - lineH) * 0.5f;
        batch_.SetTexture(textures_.White());
        // Takes only the inherited alpha, so a translucent ink does not make the caret faint.
        sl::Color cc = c.WithAlpha(alpha);
        batch_.Quad({m.MultiplyPoint3x4({cx, cy, 0}), {0, 0}, cc}, {m.MultiplyPoint3x4({cx + 2, cy, 0}), {1, 0}, cc},
                    {m.MultiplyPoint3x4({cx + 2, cy + lineH, 0}), {1, 1}, cc},
                    {m.MultiplyPoint3x4({cx, cy + lineH, 0}), {0, 1}, cc});
    }
}

// Entry rectangles are used directly as window pixels, with no canvas matrix or density, so this
// relies on the projection DrawOverlay has begun. Rectangle i belongs to options[i]; there must be
// no more rectangles than options.
void UiRenderer::DrawDropdownLists() {
    for (sl::Dropdown* d : ExpandedDropdowns()) {
        auto rects = DropdownEntryRects(*d);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const sl::Rect& e = rects[i];
            bool chosen = static_cast<int>(i) == d->value();
            sl::Color bg = chosen ? sl::Color{0.80f, 0.87f, 1.f, 1} : sl::Color{0.97f, 0.97f, 0.97f, 1};
            batch_.SetTexture(textures_.White());
            batch_.Quad({{e.x, e.y, 0}, {0, 0}, bg}, {{e.x + e.width, e.y, 0}, {1, 0}, bg},
                        {{e.x + e.width, e.y + e.height, 0}, {1, 1}, bg}, {{e.x, e.y + e.height, 0}, {0, 1}, bg});
            TextRequest request;
            request.text = d->options[i];
            // Half the entry's height, but at least 8: an entry 30 high gets 15, one 12 high gets
            // 8.
            request.pixelSize = std::max(8, static_cast<int>(e.height * 0.5f));
            TextImage img = texts_.Get(request);
            // An option without an image keeps the background queued above, so it still appears as
            // a row.
            if (!img.texture) continue;
            float x = e.x + 10, y = e.y + (e.height - static_cast<float>(img.height)) * 0.5f;
            float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
            sl::Color ink{0.1f, 0.1f, 0.1f, 1};
            batch_.SetTexture(*img.texture);
            batch_.Quad({{x, y, 0}, {0, 0}, ink}, {{x + w, y, 0}, {1, 0}, ink}, {{x + w, y + h, 0}, {1, 1}, ink},
                        {{x, y + h, 0}, {0, 1}, ink});
        }
    }
}

} // namespace starlume::frontend
