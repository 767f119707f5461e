#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/testing/TestWorld.h"

using namespace sl;

namespace {

std::vector<std::string> g_log;

class Recorder : public Behaviour {
    SL_COMPONENT(Recorder, Behaviour)
public:
    std::string id = "r";
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void FixedUpdate() override { g_log.push_back(id + ":FixedUpdate"); }
    void Update() override { g_log.push_back(id + ":Update"); }
    void LateUpdate() override { g_log.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

class Stepper : public Behaviour {
    SL_COMPONENT(Stepper, Behaviour)
public:
    int resumed = 0;
    bool finished = false;
    Routine IETicks() {
        while (true) {
            co_await NextFrame();
            ++resumed;
        }
    }
    Routine IEWait(double s) {
        co_await WaitSeconds(s);
        finished = true;
    }
};

} // namespace

TEST(Frame, LifeCycleRunsInOrderAndStartPrecedesFirstUpdate) {
    TestWorld w(0.02f); // one fixed step per frame
    g_log.clear();
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_log.clear();
    w.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    w.Step();
    EXPECT_EQ(g_log.back(), "r:OnDestroy");
    EXPECT_EQ(g_log[g_log.size() - 2], "r:OnDisable");
}

TEST(Frame, FixedStepsFollowAccumulatedTime) {
    TestWorld w(1.f / 60.f);
    g_log.clear();
    GameObject::Create("A")->AddComponent<Recorder>();
    w.Step(60); // one second: fifty steps of 0.02 s
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r:FixedUpdate"), 50);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r:Update"), 60);
}

TEST(Frame, DeactivationDisablesTheSubtreeAndEndsItsRoutines) {
    TestWorld w;
    g_log.clear();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    parent->AddComponent<Recorder>()->id = "p";
    auto* c = child->AddComponent<Recorder>();
    c->id = "c";
    auto* stepper = child->AddComponent<Stepper>();
    stepper->StartRoutine("IETicks", stepper->IETicks());
    w.Step(3);
    int before = stepper->resumed;
    EXPECT_GT(before, 0);
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(stepper->IsRoutineRunning("IETicks"));
    w.Step(3);
    EXPECT_EQ(stepper->resumed, before);
    // A routine cannot start on an inactive object.
    EXPECT_FALSE(stepper->StartRoutine("IETicks", stepper->IETicks()));
    g_log.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST(Routines, StopByNameEndsEveryInstanceAndWaitsAreTimed) {
    TestWorld w;
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    s->StartRoutine("IETicks", s->IETicks());
    s->StartRoutine("IETicks", s->IETicks());
    s->StartRoutine("IEWait", s->IEWait(0.3));
    EXPECT_EQ(w.routines().Count(), 3u);
    w.Step(2);
    EXPECT_EQ(s->resumed, 4); // both instances resumed in each frame
    s->StopRoutine("IETicks");
    EXPECT_FALSE(s->IsRoutineRunning("IETicks"));
    EXPECT_TRUE(s->IsRoutineRunning("IEWait"));
    w.Step(15); // 17 frames = 0.283 s
    EXPECT_FALSE(s->finished);
    w.Step(1); // 18 frames = 0.3 s
    EXPECT_TRUE(s->finished);
    EXPECT_EQ(s->resumed, 4);
}

TEST(Routines, DelayedCallsByNameCanBeCancelled) {
    TestWorld w;
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    int calls = 0;
    s->Invoke("Ping", 0.5, [&] { ++calls; });
    s->Invoke("Pong", 0.5, [&] { calls += 10; });
    EXPECT_TRUE(s->IsInvoking("Ping"));
    s->CancelInvoke("Pong");
    w.StepSeconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s->IsInvoking("Ping"));
}

TEST(Objects, HandlesReadAbsentOnceDestroyed) {
    TestWorld w;
    GameObject* go = GameObject::Create("Doomed");
    GameObject* child = GameObject::Create("Child", go->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(rec);
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.get(), nullptr);

    // Destroying one component leaves its object.
    GameObject* keeper = GameObject::Create("Keeper");
    Ref<Recorder> r2(keeper->AddComponent<Recorder>());
    Destroy(r2.get());
    w.Step();
    EXPECT_FALSE(r2);
    EXPECT_EQ(keeper->GetComponent<Recorder>(), nullptr);
}

TEST(Events, HandlersMayBeAddedAndRemovedWhileRaising) {
    Event<int> e;
    std::vector<std::string> calls;
    int second = 0;
    int first = e.Add([&](int) {
        calls.push_back("first");
        e.Remove(second); // removed before it runs
        e.Add([&](int) { calls.push_back("late"); }); // runs from the next raise on
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    e.Remove(first);
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    Event<> empty;
    empty.Raise(); // no handlers: nothing happens
}
