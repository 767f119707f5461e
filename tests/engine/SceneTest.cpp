#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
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

// Counts what a part built on demand hears, and whether its builder's fields were set by then.
class Late : public Behaviour {
    SL_COMPONENT(Late, Behaviour)
public:
    int label = 0;
    int labelAtAwake = -1;
    int enables = 0;
    int starts = 0;
    void Awake() override { labelAtAwake = label; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

// A root built at once, and under it pages built on first demand: one shown, one hidden, and a
// second deferred part that the first one leaves behind.
void BuildWithPages(Scene& s, int& partsBuilt) {
    GameObject* root = GameObject::CreateIn(s, "Root");
    s.Defer([&s, root, &partsBuilt] {
        ++partsBuilt;
        GameObject* shown = GameObject::CreateIn(s, "Shown", root->transform());
        shown->AddComponent<Late>()->label = 7;
        GameObject::CreateIn(s, "Inner", shown->transform())->AddComponent<Late>()->label = 8;
        GameObject* hidden = GameObject::CreateIn(s, "Hidden", root->transform());
        hidden->SetActive(false);
        hidden->AddComponent<Late>()->label = 9;
        s.Defer([&s, root] { GameObject::CreateIn(s, "Later", root->transform()); });
    });
}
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

TEST(Scenes, DeferredPartsAreBuiltOnceOnFirstDemandAndWakeAsALoadedScenesObjects) {
    TestWorld w;
    int partsBuilt = 0;
    w.scenes().Register("Pages", 1, [&partsBuilt](Scene& s) { BuildWithPages(s, partsBuilt); });
    Scene* s = w.scenes().LoadScene("Pages", LoadSceneMode::Additive);
    ASSERT_TRUE(s);
    w.Step(2);
    EXPECT_EQ(partsBuilt, 0);
    EXPECT_EQ(s->Find("Root/Shown"), nullptr);
    EXPECT_FALSE(ResolvePath("scene:Pages").object) << "a scene's own prop builds nothing";
    EXPECT_EQ(partsBuilt, 0);

    // An object path builds every waiting part, the ones the first left behind included.
    EXPECT_TRUE(ResolvePath("Pages/Root/Later").object);
    EXPECT_EQ(partsBuilt, 1);
    EXPECT_FALSE(s->hasDeferred());
    auto* shown = s->Find("Root/Shown")->GetComponent<Late>();
    auto* inner = s->Find("Root/Shown/Inner")->GetComponent<Late>();
    auto* hidden = s->Find("Root/Hidden")->GetComponent<Late>();
    EXPECT_EQ(shown->labelAtAwake, 7) << "woken after its builder set it up";
    EXPECT_EQ(inner->labelAtAwake, 8);
    EXPECT_EQ(shown->enables, 1);
    EXPECT_EQ(hidden->labelAtAwake, -1) << "an inactive object waits for its activation";
    EXPECT_EQ(hidden->enables, 0);
    w.Step();
    EXPECT_EQ(shown->starts, 1);
    EXPECT_EQ(inner->starts, 1);

    s->BuildDeferred();
    w.scenes().BuildDeferred();
    EXPECT_EQ(partsBuilt, 1);
    EXPECT_EQ(shown->enables, 1) << "nothing wakes twice";
}

TEST(Scenes, ADumpShowsTheDeferredPartsToo) {
    TestWorld w;
    int partsBuilt = 0;
    w.scenes().Register("Pages", 1, [&partsBuilt](Scene& s) { BuildWithPages(s, partsBuilt); });
    w.scenes().LoadScene("Pages", LoadSceneMode::Additive);
    const std::string dump = DumpScenes().dump();
    EXPECT_EQ(partsBuilt, 1);
    EXPECT_NE(dump.find("\"Hidden\""), std::string::npos);
    EXPECT_NE(dump.find("\"Later\""), std::string::npos);
}

namespace {
// Cards completed each by a part keyed by its path; the part also gives the card object itself a
// component, as the menu scene's card parts give a card its marker.
void BuildKeyedCards(Scene& s, std::vector<std::string>& built) {
    GameObject* cards = GameObject::CreateIn(s, "Cards");
    for (const char* name : {"A", "AB"}) {
        GameObject* card = GameObject::CreateIn(s, name, cards->transform());
        s.Defer(card->Path(), [&s, card, &built] {
            built.push_back(card->name());
            card->AddComponent<Late>()->label = 1;
            GameObject::CreateIn(s, "Model", card->transform())->AddComponent<Late>()->label = 2;
        });
    }
}
} // namespace

TEST(Scenes, AKeyedPartIsBuiltOnceByItsKeyAndHasStartedWhenItsBuildReturns) {
    TestWorld w;
    std::vector<std::string> built;
    w.scenes().Register("Cards", 1, [&built](Scene& s) { BuildKeyedCards(s, built); });
    Scene* s = w.scenes().LoadScene("Cards", LoadSceneMode::Additive);
    w.Step(2);
    ASSERT_TRUE(s->FindBuilt("Cards/A"));
    EXPECT_FALSE(s->FindBuilt("Cards/A/Model"));
    EXPECT_FALSE(s->BuildDeferred("Cards/C"));
    EXPECT_TRUE(s->BuildDeferred("Cards/A"));
    EXPECT_FALSE(s->BuildDeferred("Cards/A")) << "built once";
    EXPECT_EQ(built, std::vector<std::string>{"A"});
    EXPECT_TRUE(s->isDeferred("Cards/AB"));
    for (const char* path : {"Cards/A", "Cards/A/Model"}) {
        auto* late = s->FindBuilt(path)->GetComponent<Late>();
        ASSERT_TRUE(late) << path;
        EXPECT_EQ(late->labelAtAwake, late->label) << path << " woke after its builder set it up";
        EXPECT_EQ(late->enables, 1) << path;
        EXPECT_EQ(late->starts, 1) << path << " started before the build returned";
    }
    w.Step();
    EXPECT_EQ(s->FindBuilt("Cards/A")->GetComponent<Late>()->starts, 1);
}

TEST(Scenes, AFindBuildsTheKeyedPartsItsPathLeadsIntoOrHolds) {
    struct Case {
        const char* path;
        std::vector<std::string> built;
    } cases[] = {
        {"Cards/AB/Model", {"AB"}}, {"Cards/A", {"A"}}, {"Cards", {"A", "AB"}}, {"Card", {}}, {"Cards/ABC", {}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        std::vector<std::string> built;
        w.scenes().Register("Cards", 1, [&built](Scene& s) { BuildKeyedCards(s, built); });
        Scene* s = w.scenes().LoadScene("Cards", LoadSceneMode::Additive);
        s->Find(c.path);
        EXPECT_EQ(built, c.built) << c.path;
        w.scenes().BuildDeferred();
        EXPECT_EQ(built.size(), 2u) << c.path << ": every part is built once in all";
    }
}
