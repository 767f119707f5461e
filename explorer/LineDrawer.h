#pragma once
// The dotted leader line from a structure label to its point on the model. While its UI group is
// interactable it finds the point on screen through the close-view camera, moves the label to
// that height and stretches the line between the two, its dots marching along it.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class CamController;

class LineDrawer : public sl::Behaviour {
    SL_COMPONENT(LineDrawer, sl::Behaviour)
public:
    // The line's length is measured in the 1280-wide reference canvas.
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kDotLength = 7;

    sl::Ref<sl::RectTransform> targetText;
    sl::Ref<sl::Transform> targetObject;
    sl::Ref<sl::CanvasGroup> cg;
    sl::Ref<CamController> cc;
    sl::Ref<sl::RectTransform> lineRectTrans;
    sl::Vector2 pointA, pointB;
    sl::Ref<sl::Image> image;
    std::shared_ptr<sl::Material> mat;

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
