#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/TestWorld.h"

using namespace sl;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Rotation, EulerAppliesZThenXThenYAboutFixedAxes) {
    // Left-handed, Y up: 90 degrees about Y turns forward into right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // 90 about X turns forward down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), {0, -1, 0});
    // Z first: right -> up, then X 90: up -> forward.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                        Quaternion::AngleAxis(50, Vector3::Forward());
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.f, 1e-5f);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, -90, 0}, {0, 270, 0}},   {{23.4f, -90, 0}, {23.4f, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (auto& c : cases) ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 1e-2f);
}

TEST(Transform, WorldAndLocalConversionsFollowParents) {
    TestWorld w;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    parent->transform()->SetLocalPosition({1, 2, 3});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->position(), {3, 2, 3});
    ExpectNear(parent->transform()->InverseTransformPoint(child->transform()->position()), {0, 0, 1});
    ExpectNear(child->transform()->forward(), Vector3::Right());

    // Moving the parent moves the cached world pose of the child.
    parent->transform()->SetLocalPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {2, 0, 0});

    // Re-parenting keeps the world pose.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {2, 0, 0});
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
}

TEST(Transform, LookAtAndRotateAround) {
    TestWorld w;
    Transform* t = GameObject::Create("Eye")->transform();
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{5, 0, 0});
    ExpectNear(t->forward(), Vector3::Right());
    ExpectNear(t->up(), Vector3::Up());
    t->LookAt(Vector3{0, 3, 3});
    ExpectNear(t->forward(), Vector3{0, 1, 1}.Normalized());

    Transform* orbiter = GameObject::Create("Orbiter")->transform();
    orbiter->SetPosition({1, 0, 0});
    orbiter->RotateAround({0, 0, 0}, Vector3::Up(), 90);
    ExpectNear(orbiter->position(), {0, 0, -1});
    ExpectNear(orbiter->eulerAngles(), {0, 90, 0}, 1e-2f);
}
