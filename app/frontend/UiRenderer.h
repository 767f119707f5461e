#pragma once
// Draws the UI model: root canvases in sorting order, each element in hierarchy order (later
// siblings on top), with canvas-group opacity carried down the tree. Images show their colour and
// sprite, cut by horizontal, vertical or radial fill or sliced with fixed corners, over their soft
// shadow; a control's face shows its state (hover, pressed, disabled); texts are drawn in DejaVu with their
// alignment and wrapping; scroll views clip their content to the viewport, masks to themselves; a focused input field
// shows a caret; open drop-down lists are drawn over everything. Screen-space canvases are drawn
// over the whole window, world-space canvases with each camera.
#include <string>
#include <vector>

#include "app/frontend/ComponentKinds.h"
#include "app/frontend/RichText.h"

#include "app/frontend/QuadBatch.h"
#include "app/frontend/TextCache.h"
#include "app/frontend/TextureCache.h"
#include "engine/math/Ray.h"

namespace sl {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace sl

namespace starlume::frontend {

class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextCache& texts, QuadBatch& batch);

    void DrawOverlay(int width, int height);
    void DrawWorldCanvases(const sl::Matrix4x4& viewProj, const sl::Camera& camera);

private:
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    void SortedRootCanvases(bool worldSpace);
    // What the walk does with a component (ComponentKinds.h).
    enum class UiKind { None, Group, Field, Scroll, Mask, Image, Text };
    static UiKind UiKindOf(const sl::Component& component);
    void DrawTree(sl::Transform* t, float alpha);
    void DrawImage(const sl::Image& image, const sl::RectTransform& rt, float alpha);
    void DrawText(const sl::Text& text, const sl::RectTransform& rt, float alpha);
    // A text with colour tags: its runs stacked as lines, each in its colour (RichText.h).
    void DrawTaggedText(const sl::Text& text, const sl::RectTransform& rt, float alpha);
    void DrawDropdownLists();
    // A rectangle of the canvas drawn from the current texture's four quarters: corners of
    // `border` units, edges and middle stretched.
    void DrawSliced(const sl::Matrix4x4& m, sl::Rect r, float border, sl::Color c);
    void ApplyScissor(const Scissor& s);
    // Narrows the scissor to a rectangle on the screen (within the one in force).
    void ClipTo(const sl::RectTransform& rect);

    TextureCache& textures_;
    TextCache& texts_;
    QuadBatch& batch_;
    std::vector<sl::Canvas*> roots_;
    float pixelsPerUnit_ = 1; // text raster density of the canvas being drawn
    bool screenSpace_ = true;
    Scissor scissor_;
    const sl::GameObject* caretText_ = nullptr;
    std::vector<TextRun> runs_; // reused by every tagged text
    int height_ = 0;
    std::vector<sl::Vector2> fillScratch_;
    ComponentKinds<UiKind> kinds_;
};

} // namespace starlume::frontend
