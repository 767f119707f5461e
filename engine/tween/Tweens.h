#pragma once
// Tween helpers for what the application animates: transforms, UI rectangles, images, texts,
// canvas groups, sprites and material properties. Each returns the new tween for chaining:
//
//     sl::tween::Scale(canvasParent, 1.f, 0.3f)->SetEase(sl::Ease::OutBounce);
//
// Kill(target) freezes every tween of a target where it stands.
#include <functional>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace sl {

class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class SpriteRenderer;
class Material;
class Object;

namespace tween {

TweenPtr Float(Object* owner, const void* target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration);
TweenPtr Vector(Object* owner, const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                Vector3 end, float duration);

TweenPtr Scale(Transform* t, Vector3 end, float duration);
TweenPtr Scale(Transform* t, float end, float duration);
TweenPtr LocalMove(Transform* t, Vector3 end, float duration);
TweenPtr LocalMoveX(Transform* t, float end, float duration);
TweenPtr LocalMoveY(Transform* t, float end, float duration);
TweenPtr Move(Transform* t, Vector3 end, float duration);
// Shortest-path rotations to Euler angles (degrees).
TweenPtr LocalRotate(Transform* t, Vector3 endEuler, float duration);
TweenPtr Rotate(Transform* t, Vector3 endEuler, float duration);
TweenPtr RotateQuaternion(Transform* t, Quaternion end, float duration);
TweenPtr LocalRotateQuaternion(Transform* t, Quaternion end, float duration);

// Punches: out to `punch` and back, `vibrato` oscillations a second, `elasticity` 0 to 1 of how
// far each swing goes back past the start.
TweenPtr PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

TweenPtr SizeDelta(RectTransform* t, Vector2 end, float duration);
TweenPtr AnchorPos(RectTransform* t, Vector2 end, float duration);
TweenPtr AnchorPosY(RectTransform* t, float end, float duration);

TweenPtr FillAmount(Image* image, float end, float duration);
TweenPtr Color(Graphic* g, sl::Color end, float duration);
TweenPtr Fade(Graphic* g, float endAlpha, float duration);
TweenPtr Fade(CanvasGroup* g, float endAlpha, float duration);
TweenPtr Color(SpriteRenderer* s, sl::Color end, float duration);
TweenPtr Fade(SpriteRenderer* s, float endAlpha, float duration);
TweenPtr Color(Material* m, sl::Color end, std::string_view property, float duration);
TweenPtr Fade(Material* m, float endAlpha, std::string_view property, float duration);
TweenPtr FloatProperty(Material* m, float end, std::string_view property, float duration);

int Kill(const void* target, bool complete = false);
// A do-nothing tween that calls `fn` after `delay` seconds.
TweenPtr DelayedCall(float delay, std::function<void()> fn);

} // namespace tween
} // namespace sl
