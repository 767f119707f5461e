// A world's services: installed per world, found by type, gone with their world in the reverse
// order of installation; subscriptions that end with their connection; fields written by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/math/Random.h"
#include "engine/services/Device.h"
#include "engine/services/ServiceContext.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace sl;
using nlohmann::json;

namespace {

// A service that notes when it goes and which of the others it could still find then.
struct Noted {
    virtual ~Noted() = default;
};
struct First : Noted {
    std::vector<std::string>* log = nullptr;
    ~First() override { log->push_back("first"); }
};
struct Second : Noted {
    std::vector<std::string>* log = nullptr;
    ~Second() override { log->push_back(FindService<First>() ? "second, first still there" : "second alone"); }
};

TEST(WorldServices, EachWorldHasItsOwnAndTheyGoNewestFirst) {
    std::vector<std::string> log;
    {
        TestWorld w;
        w.services().Emplace<First>().log = &log;
        w.services().Emplace<Second>().log = &log;
        Device::Shared().vibration.Vibrate(100);
        {
            TestWorld inner; // a newer world is current while it lives, with services of its own
            EXPECT_EQ(FindService<First>(), nullptr);
            EXPECT_TRUE(Device::Shared().vibration.log().empty());
        }
        EXPECT_NE(FindService<First>(), nullptr) << "the older world is current again";
        EXPECT_EQ(Device::Shared().vibration.log().size(), 1u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second, first still there", "first"}));
    EXPECT_EQ(ServiceContext::Current(), nullptr);
}

TEST(WorldServices, InstallingAgainReplacesTheServiceOfThatType) {
    std::vector<std::string> log;
    TestWorld w;
    w.services().Emplace<Noted, First>().log = &log;
    Second& second = w.services().Emplace<Noted, Second>();
    second.log = &log;
    EXPECT_EQ(log, std::vector<std::string>{"first"}) << "the replaced one went at once";
    EXPECT_EQ(w.services().Find<Noted>(), &second);
    w.services().Erase<Noted>();
    EXPECT_EQ(w.services().Find<Noted>(), nullptr);
}

TEST(WorldServices, TheRandomSourceRepeatsFromItsSeedWithEngineRanges) {
    TestWorld w;
    Random& random = Random::Shared();
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int n = random.Range(0, 3);
        EXPECT_TRUE(n >= 0 && n < 3) << "the maximum of a whole-number range is left out";
        first.push_back(n);
        const float f = random.Range(2.f, 1.f);
        EXPECT_TRUE(f >= 1.f && f <= 2.f);
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    TestWorld next; // a new world's source starts from the same seed
    std::vector<int> again;
    for (int i = 0; i < 200; ++i) {
        again.push_back(Random::Shared().Range(0, 3));
        Random::Shared().Range(2.f, 1.f);
    }
    EXPECT_EQ(first, again);
}

TEST(Connections, EndWithTheConnectionAndOutliveTheirEvent) {
    int calls = 0;
    Event<> e;
    {
        Connection c = e.Connect([&] { ++calls; });
        e.Raise();
        EXPECT_TRUE(c.connected());
    }
    e.Raise();
    EXPECT_EQ(calls, 1) << "the handler went with its connection";

    Connection moved;
    {
        Connection c = e.Connect([&] { ++calls; });
        moved = std::move(c);
    }
    e.Raise();
    EXPECT_EQ(calls, 2) << "a moved connection keeps the handler";
    moved = e.Connect([&] { calls += 10; }); // reassigning ends the old subscription
    e.Raise();
    EXPECT_EQ(calls, 12);

    auto shortLived = std::make_unique<Event<>>();
    Connection outliving = shortLived->Connect([&] { ++calls; });
    shortLived.reset();
    EXPECT_FALSE(outliving.connected());
    outliving.Disconnect(); // harmless once the event is gone
}

TEST(Connections, AHandlerMayEndItsOwnSubscriptionWhileRaised) {
    Event<> e;
    Connection self;
    int calls = 0;
    self = e.Connect([&] {
        ++calls;
        self.Disconnect();
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------------------------
// Fields written by name

enum class Mood : std::int32_t { Calm = 0, Busy = 1 };

struct Probe : Behaviour {
    SL_COMPONENT(Probe, Behaviour)
public:
    int count = 0;
    std::uint8_t small = 0;
    float speed = 1;
    bool on = false;
    std::string label = "a";
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint;
    std::vector<float> steps;
    std::optional<int> limit;
    Ref<GameObject> target;
    Ref<Toggle> toggle;
    int setterCalls = 0;
    float Twice() const { return speed * 2; }
    void Inspect(Inspector& in) override {
        SL_FIELDS(in, count, small, speed, on, label, mood, offset, tint, steps, limit, target, toggle, Twice());
        in.Property("guarded", count, [this](int v) {
            ++setterCalls;
            count = v;
        });
    }
};

class FieldWrites : public ::testing::Test {
protected:
    void SetUp() override {
        holder = GameObject::CreateIn(*w.scene, "Holder");
        probe = holder->AddComponent<Probe>();
        GameObject* other = GameObject::CreateIn(*w.scene, "Other", nullptr, true);
        other->AddComponent<Toggle>();
        w.Step();
    }
    FieldWriteResult Set(const std::string& field, const json& value) {
        return SetField(holder, field, value, [](const json& path) {
            return path.is_string() ? ResolvePath(path.get<std::string>()).object : nullptr;
        });
    }
    TestWorld w;
    GameObject* holder = nullptr;
    Probe* probe = nullptr;
};

TEST_F(FieldWrites, ValuesOfEveryFormAreWrittenAndReadBack) {
    struct Case {
        const char* field;
        json value;
    } cases[] = {
        {"Probe.count", 7},
        {"Probe.small", 255},
        {"Probe.speed", 2.5},
        {"Probe.on", true},
        {"Probe.label", "Ceres"},
        {"Probe.mood", 1},
        {"Probe.offset", {1, 2, 3}},
        {"Probe.tint", {0.5, 0.25, 1, 1}},
        {"Probe.steps", {0.5, 1.5}},
        {"Probe.limit", 3},
        {"Probe.limit", nullptr},
        {"Probe.target", "Test/Other"},
        {"Probe.toggle", "Test/Other"},
        {"Probe.target", nullptr},
        {"Behaviour.count", 9}, // by a base class name
    };
    for (const Case& c : cases) {
        FieldWriteResult r = Set(c.field, c.value);
        ASSERT_TRUE(r.ok) << c.field << ": " << r.error;
        EXPECT_EQ(QueryField(holder, c.field).field->value, r.value) << c.field;
        EXPECT_TRUE(ScriptValuesEqual(r.value, c.value)) << c.field << " reads back " << r.value.dump();
    }
    EXPECT_EQ(probe->mood, Mood::Busy);
    ASSERT_TRUE(Set("Probe.toggle", "Test/Other").ok);
    EXPECT_EQ(probe->toggle.get(), w.scene->Find("Other")->GetComponent<Toggle>());
    EXPECT_TRUE(Set("Probe.guarded", 4).ok);
    EXPECT_EQ(probe->setterCalls, 1) << "a property is written through its setter";
    EXPECT_EQ(probe->count, 4);
}

TEST_F(FieldWrites, RefusedWritesSayWhyAndChangeNothing) {
    struct Case {
        const char* field;
        json value;
        const char* reason;
    } cases[] = {
        {"Probe.count", "seven", "must be a whole number"},
        {"Probe.count", 1.5, "must be a whole number"},
        {"Probe.small", 256, "out of range"},
        {"Probe.speed", 1e300, "out of range"},
        {"Probe.on", 1, "true or false"},
        {"Probe.offset", {1, 2}, "list of 3 numbers"},
        {"Probe.target", "Test/Nowhere", "no object at"},
        {"Probe.toggle", "Test/Holder", "no component of the field's type"},
        {"Probe.Twice()", 3, "read-only"},
        {"Probe.missing", 3, "has no inspectable field missing"},
        {"Nothing.count", 3, "no component Nothing"},
        {"count", 3, "must be written Component.field"},
    };
    for (const Case& c : cases) {
        FieldWriteResult r = Set(c.field, c.value);
        EXPECT_FALSE(r.ok) << c.field;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.field << ": " << r.error;
    }
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->small, 0);
    EXPECT_FALSE(probe->target);
}

TEST_F(FieldWrites, EngineStateIsWrittenThroughItsSetters) {
    GameObject* other = w.scene->Find("Other");
    int changes = 0;
    Connection c = other->GetComponent<Toggle>()->onValueChanged.Connect([&](bool) { ++changes; });
    ASSERT_TRUE(SetField(other, "Toggle.isOn", true).ok);
    EXPECT_EQ(changes, 1) << "the toggle raises its change as a tap would";
    ASSERT_TRUE(SetField(other, "RectTransform.anchoredPosition", json{10, 20}).ok);
    EXPECT_EQ(other->rectTransform()->anchoredPosition(), (Vector2{10, 20}));
    ASSERT_TRUE(SetField(other, "Toggle.enabled", false).ok);
    EXPECT_FALSE(other->GetComponent<Toggle>()->enabled());
}

TEST(ComponentTypes, AComponentIsAddedByItsRegisteredName) {
    TestWorld w;
    GameObject* go = GameObject::CreateIn(*w.scene, "Made");
    Component* made = go->AddComponentByName("Probe");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "Probe");
    EXPECT_EQ(go->GetComponent<Probe>(), made);
    EXPECT_EQ(go->AddComponentByName("NoSuchComponent"), nullptr);
    EXPECT_EQ(go->AddComponentByName("Collider2D"), nullptr) << "an abstract class is named but not made";
}

} // namespace
