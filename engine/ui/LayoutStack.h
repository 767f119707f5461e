#pragma once
// Stacks the active children of a rectangle from its top down, each as tall as its text needs:
// a page of labelled values and paragraphs whose lines never run into the next row, at any
// window size. A child's height is the larger of its height when first laid out and what its
// texts need at its width (the text on the child itself, and the texts of its direct children
// that stretch over its height, with their insets). Optionally the stack's own height follows
// its content (a scrolled list). A child with a canvas of its own is left where it is. It lays out again only when a
// text, a width, the window's scale or the set of active children changed.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace sl {

class RectTransform;
class Text;

class LayoutStack : public Behaviour {
    SL_COMPONENT(LayoutStack, Behaviour)
public:
    float paddingTop = 0, paddingBottom = 0;
    float spacing = 8;
    bool fitHeight = false;

    // Lays the children out now (the layout runs by itself before each frame is drawn).
    void Relayout();
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    // What a text of `rect`'s width needs in height, at the density its canvas draws at.
    static float TextHeight(const Text& text, float width, float density);
    // Pixels per canvas unit of the canvas `rect` is drawn on.
    static float DensityOf(const RectTransform& rect);

private:
    std::size_t Signature() const;
    float NeededHeight(RectTransform& child, std::size_t index, float density);

    std::size_t laidOut_ = 0;
    std::vector<float> minimumHeights_; // by child index, recorded at the first layout
};

} // namespace sl
