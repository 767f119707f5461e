#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sl::tween {
namespace {

TweenManager& Manager() { return Service<TweenManager>(); }

template <typename T, typename Lerp> TweenPtr Make(Object* owner, const void* target, std::function<T()> get,
                                                   std::function<void(T)> set, T end, float duration, Lerp lerp) {
    auto tw = Manager().Create(target, owner, duration);
    auto start = std::make_shared<T>();
    tw->onBegin = [get, start] { *start = get(); };
    tw->apply = [set, start, end, lerp](float t) { set(lerp(*start, end, t)); };
    return tw;
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vector3 LerpV(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
sl::Color LerpC(sl::Color a, sl::Color b, float t) { return sl::Color::LerpUnclamped(a, b, t); }
Quaternion LerpQ(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

// Waypoints of a punch, relative to the start value, and their share of the duration.
struct PunchPath {
    std::vector<Vector3> points;
    std::vector<float> ends; // cumulative end times, 0..1
};

PunchPath MakePunch(Vector3 punch, float duration, int vibrato, float elasticity) {
    PunchPath path;
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    float strength = punch.Magnitude();
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float decay = strength / static_cast<float>(count);
    std::vector<float> lengths(static_cast<std::size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        float share = static_cast<float>(i + 1) / static_cast<float>(count);
        lengths[static_cast<std::size_t>(i)] = share;
        sum += share;
    }
    float acc = 0;
    for (int i = 0; i < count; ++i) {
        Vector3 p;
        if (i < count - 1) {
            if (i == 0) p = punch;
            else if (i % 2 != 0) p = -Vector3::ClampMagnitude(punch, strength * elasticity);
            else p = Vector3::ClampMagnitude(punch, strength);
        }
        strength -= decay;
        path.points.push_back(p);
        acc += lengths[static_cast<std::size_t>(i)] / sum;
        path.ends.push_back(acc);
    }
    path.ends.back() = 1;
    return path;
}

Vector3 SamplePunch(const PunchPath& path, float t) {
    Vector3 from{};
    float segStart = 0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        float segEnd = path.ends[i];
        if (t <= segEnd || i + 1 == path.points.size()) {
            float len = segEnd - segStart;
            float local = len > 0 ? std::clamp((t - segStart) / len, 0.f, 1.f) : 1.f;
            return Vector3::LerpUnclamped(from, path.points[i], Evaluate(Ease::OutQuad, local));
        }
        from = path.points[i];
        segStart = segEnd;
    }
    return {};
}

TweenPtr Punch(Transform* t, const void* key, std::function<Vector3()> get, std::function<void(Vector3)> set,
               Vector3 punch, float duration, int vibrato, float elasticity) {
    auto tw = Manager().Create(key, t, duration);
    auto start = std::make_shared<Vector3>();
    auto path = std::make_shared<PunchPath>(MakePunch(punch, duration, vibrato, elasticity));
    tw->SetOwnCurve(true);
    tw->onBegin = [get, start] { *start = get(); };
    tw->apply = [set, start, path](float u) { set(*start + SamplePunch(*path, u)); };
    return tw;
}

} // namespace

TweenPtr Float(Object* owner, const void* target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
    return Make<float>(owner, target, std::move(get), std::move(set), end, duration, LerpF);
}

TweenPtr Vector(Object* owner, const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                Vector3 end, float duration) {
    return Make<Vector3>(owner, target, std::move(get), std::move(set), end, duration, LerpV);
}

TweenPtr Scale(Transform* t, Vector3 end, float d) {
    return Vector(
        t, t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d);
}
TweenPtr Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }

TweenPtr LocalMove(Transform* t, Vector3 end, float d) {
    return Vector(
        t, t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d);
}
TweenPtr LocalMoveX(Transform* t, float end, float d) {
    return Float(
        t, t, [t] { return t->localPosition().x; },
        [t](float v) {
            auto p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        end, d);
}
TweenPtr LocalMoveY(Transform* t, float end, float d) {
    return Float(
        t, t, [t] { return t->localPosition().y; },
        [t](float v) {
            auto p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        end, d);
}
TweenPtr Move(Transform* t, Vector3 end, float d) {
    return Vector(
        t, t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d);
}

TweenPtr LocalRotateQuaternion(Transform* t, Quaternion end, float d) {
    return Make<Quaternion>(
        t, t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, d, LerpQ);
}
TweenPtr RotateQuaternion(Transform* t, Quaternion end, float d) {
    return Make<Quaternion>(
        t, t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, d, LerpQ);
}
TweenPtr LocalRotate(Transform* t, Vector3 e, float d) { return LocalRotateQuaternion(t, Quaternion::Euler(e), d); }
TweenPtr Rotate(Transform* t, Vector3 e, float d) { return RotateQuaternion(t, Quaternion::Euler(e), d); }

TweenPtr PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(
        t, t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, d, vibrato, elasticity);
}
TweenPtr PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(
        t, t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, d, vibrato,
        elasticity);
}
TweenPtr PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    // Euler values are unwrapped to (-180, 180] so a punch around 0 does not spin through 360.
    auto get = [t] {
        Vector3 e = t->localEulerAngles();
        auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
        return Vector3{wrap(e.x), wrap(e.y), wrap(e.z)};
    };
    return Punch(
        t, t, get, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, punch, d, vibrato, elasticity);
}

TweenPtr SizeDelta(RectTransform* r, Vector2 end, float d) {
    return Vector(
        r, r, [r] { return Vector3(r->sizeDelta()); },
        [r](Vector3 v) {
            r->SetSizeDelta({v.x, v.y});
        },
        Vector3(end), d);
}
TweenPtr AnchorPos(RectTransform* r, Vector2 end, float d) {
    return Vector(
        r, r, [r] { return Vector3(r->anchoredPosition()); },
        [r](Vector3 v) {
            r->SetAnchoredPosition({v.x, v.y});
        },
        Vector3(end), d);
}
TweenPtr AnchorPosY(RectTransform* r, float end, float d) {
    return Float(
        r, r, [r] { return r->anchoredPosition().y; },
        [r](float v) {
            auto p = r->anchoredPosition();
            p.y = v;
            r->SetAnchoredPosition(p);
        },
        end, d);
}

TweenPtr FillAmount(Image* i, float end, float d) {
    return Float(
        i, i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = std::clamp(v, 0.f, 1.f); }, end, d);
}
TweenPtr Color(Graphic* g, sl::Color end, float d) {
    return Make<sl::Color>(
        g, g, [g] { return g->color; }, [g](sl::Color c) { g->color = c; }, end, d, LerpC);
}
TweenPtr Fade(Graphic* g, float a, float d) {
    return Float(
        g, g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, a, d);
}
TweenPtr Fade(CanvasGroup* g, float a, float d) {
    return Float(
        g, g, [g] { return g->alpha; }, [g](float v) { g->alpha = std::clamp(v, 0.f, 1.f); }, a, d);
}
TweenPtr Color(SpriteRenderer* s, sl::Color end, float d) {
    return Make<sl::Color>(
        s, s, [s] { return s->color; }, [s](sl::Color c) { s->color = c; }, end, d, LerpC);
}
TweenPtr Fade(SpriteRenderer* s, float a, float d) {
    return Float(
        s, s, [s] { return s->color.a; }, [s](float v) { s->color.a = v; }, a, d);
}
TweenPtr Color(Material* m, sl::Color end, std::string_view prop, float d) {
    std::string p(prop);
    return Make<sl::Color>(
        m, m, [m, p] { return m->GetColor(p); }, [m, p](sl::Color c) { m->SetColor(p, c); }, end, d, LerpC);
}
TweenPtr Fade(Material* m, float a, std::string_view prop, float d) {
    std::string p(prop);
    return Float(
        m, m, [m, p] { return m->GetColor(p).a; },
        [m, p](float v) {
            auto c = m->GetColor(p);
            c.a = v;
            m->SetColor(p, c);
        },
        a, d);
}
TweenPtr FloatProperty(Material* m, float end, std::string_view prop, float d) {
    std::string p(prop);
    return Float(
        m, m, [m, p] { return m->GetFloat(p); }, [m, p](float v) { m->SetFloat(p, v); }, end, d);
}

int Kill(const void* target, bool complete) { return Manager().KillTarget(target, complete); }

TweenPtr DelayedCall(float delay, std::function<void()> fn) {
    auto tw = Manager().Create(nullptr, nullptr, 0);
    tw->SetDelay(delay);
    tw->OnComplete(std::move(fn));
    return tw;
}

} // namespace sl::tween
