#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"

using namespace sl;

namespace {
class Marker : public Behaviour {
    SL_COMPONENT(Marker, Behaviour)
public:
    int awakes = 0;
    std::string seenName;
    void Awake() override {
        ++awakes;
        seenName = gameObject()->name(); // fields set by the builder are visible at Awake
    }
};

void BuildA(Scene& s) {
    GameObject* go = GameObject::CreateIn(s, "Root");
    go->AddComponent<Marker>();
    GameObject::CreateIn(s, "Child", go->transform());
}
void BuildB(Scene& s) { GameObject::CreateIn(s, "Other")->AddComponent<Marker>(); }
void BuildBroken(Scene&) { throw std::runtime_error("missing content"); }
} // namespace

TEST(Scenes, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld w;
    w.scenes().Register("A", 1, BuildA);
    auto op = w.scenes().LoadSceneAsync("A", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    w.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(w.scenes().IsLoaded("A"));
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone());
    Scene* a = w.scenes().GetSceneByName("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Find("Root/Child")->name(), "Child");
    auto markers = w.scenes().FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->awakes, 1);
    EXPECT_EQ(markers[0]->seenName, "Root");
}

TEST(Scenes, SingleLoadsReplaceAndUnloadsDestroy) {
    TestWorld w;
    w.scenes().Register("A", 1, BuildA);
    w.scenes().Register("B", 2, BuildB);
    w.scenes().LoadScene("A", LoadSceneMode::Additive);
    Ref<GameObject> root(w.scenes().GetSceneByName("A")->Find("Root"));
    auto op = w.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    w.Step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(w.scenes().FindObjectsOfType<Marker>().size(), 2u);

    auto un = w.scenes().UnloadSceneAsync("A");
    w.Step(2);
    EXPECT_TRUE(un->isDone());
    EXPECT_FALSE(w.scenes().IsLoaded("A"));
    EXPECT_FALSE(root);

    w.scenes().LoadScene("A", LoadSceneMode::Single);
    EXPECT_FALSE(w.scenes().IsLoaded("B"));
    EXPECT_FALSE(w.scenes().IsLoaded("Test"));
    EXPECT_TRUE(w.scenes().IsLoaded("A"));
}

TEST(Scenes, UnknownAndBrokenScenesFailWithoutLoading) {
    TestWorld w;
    w.scenes().Register("Broken", 3, BuildBroken);
    EXPECT_EQ(w.scenes().LoadSceneAsync("Nowhere"), nullptr);
    auto op = w.scenes().LoadSceneAsync("Broken", LoadSceneMode::Additive);
    w.Step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(w.scenes().IsLoaded("Broken"));
    EXPECT_TRUE(w.scenes().IsLoaded("Test"));
}

TEST(Scenes, RoutinesWaitForAsyncOperations) {
    TestWorld w;
    w.scenes().Register("A", 1, BuildA);
    struct Loader : Behaviour {
        bool loaded = false;
        Routine IELoad() {
            co_await WaitFor(World::Get().scenes().LoadSceneAsync("A", LoadSceneMode::Additive));
            loaded = World::Get().scenes().IsLoaded("A");
        }
    };
    auto* l = GameObject::Create("L")->AddComponent<Loader>();
    l->StartRoutine("IELoad", l->IELoad());
    w.Step(5);
    EXPECT_TRUE(l->loaded);
}
