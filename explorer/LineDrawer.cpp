/*
 * Start fills in the references left unset and makes the line's material, and Update then lays the
 * line out afresh each frame. Everything is measured from centres on the screen, and the label and
 * line are moved by the difference between where they stand and where they should. The order
 * matters: the label moves first, because the line is built from its new place.
 */
#include "explorer/LineDrawer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"

namespace starlume {

void LineDrawer::Start() {
    if (!cc) cc = sl::Ref<CamController>(CamController::Instance());
    if (!lineRectTrans) lineRectTrans = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
    if (!image) image = sl::Ref<sl::Image>(gameObject()->GetComponent<sl::Image>());
    mat = sl::Material::Create("leader line", "UI/Dotted");
    if (lineRectTrans) mat->SetTextureScale("_MainTex", {lineRectTrans->size().x / kDotLength, 1});
}

void LineDrawer::Update() {
    const sl::CanvasGroup* group = cg.get();
    CamController* controller = cc.get();
    sl::RectTransform* label = targetText.get();
    sl::RectTransform* line = lineRectTrans.get();
    if (!group || !group->interactable || !controller || !label || !line || !targetObject) return;
    const sl::Camera* camera = controller->CloseViewCamera();
    const int screenWidth = sl::World::Get().screen.width;
    // A minimised window has no width: nothing to measure the line against.
    if (!camera || screenWidth <= 0) return;
    const sl::Vector3 onScreen = camera->WorldToScreenPoint(targetObject->position());
    // A point behind the camera still projects to some x and y, so the last layout is kept
    // instead.
    if (onScreen.z <= 0) return;
    pointB = {onScreen.x, onScreen.y};
    const sl::Vector2 labelAt = label->ScreenCenter();
    label->SetPosition(label->position() + sl::Vector3{0, pointB.y - labelAt.y, 0});
    pointA = label->ScreenCenter();
    const sl::Vector2 d = pointB - pointA;
    const float length = d.Magnitude() * kReferenceWidth / static_cast<float>(screenWidth);
    line->SetSizeDelta({length, 5});
    const sl::Vector2 middle = (pointA + pointB) * 0.5f;
    const sl::Vector2 lineAt = line->ScreenCenter();
    line->SetPosition(line->position() + sl::Vector3{middle.x - lineAt.x, middle.y - lineAt.y, 0});
    // atan2 keeps the quadrant and copes with a vertical line, where d.x is zero.
    line->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * sl::mathf::Rad2Deg});
    if (mat) mat->SetMainTextureOffset({4.f * static_cast<float>(sl::World::Get().time.time), 0});
}

void LineDrawer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, targetText, targetObject, cg, cc, lineRectTrans, pointA, pointB, image);
}

} // namespace starlume
