// The body explorers' pieces on their own: the name lookup of the texts, the dimension labels,
// the star looks and record numbers, the paging dial's evaluation, the stars controller's
// minimise lock, and the element viewers' coasting turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "explorer/bodies/NameMatch.h"
#include "explorer/elements/ElementDragRotate.h"
#include "explorer/elements/PTElementDetails.h"
#include "explorer/satellites/DimensionLabels.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/GenericSliderNavigator.h"
#include "explorer/stars/StarLook.h"

using namespace starlume;

namespace {

struct Entry {
    std::string name;
};

TEST(NameMatch, TheExactNameWinsOverAnEarlierLongerOne) {
    const std::vector<Entry> entries{{"Titania"}, {"Titan"}, {"Proxima Centauri b"}};
    const struct {
        const char* key;
        const char* found;
    } cases[] = {
        {"Titan", "Titan"}, {"Titania", "Titania"}, {"Proxima", "Proxima Centauri b"}, {"Io", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        const Entry* e = FindByName(entries, c.key);
        EXPECT_EQ(e ? e->name : std::string("(none)"), c.found ? c.found : "(none)") << c.key;
    }
}

TEST(DimensionLabels, ValuesInMetresOrFeetWithTheirColouredCaptions) {
    const struct {
        float metres;
        MeasurementUnit unit;
        std::size_t dimension;
        const char* text;
    } cases[] = {
        {2, MeasurementUnit::Feet, 0, "6.56 ft\n<#FF003DC8>WIDTH"},
        {3.7f, MeasurementUnit::Meters, 1, "3.70 m\n<#00FF64C8>DEPTH"},
        {1.8f, MeasurementUnit::Meters, 2, "1.80 m\n<#8BF5FFC8>HEIGHT"},
        {5, MeasurementUnit::Meters, 7, "5.00 m\n<#8BF5FFC8>HEIGHT"}, // every later one is a height
        {0, MeasurementUnit::Feet, 0, "\n\n<#FF003DC8>WIDTH"},
        {-1, MeasurementUnit::Meters, 1, "\n\n<#00FF64C8>DEPTH"},
    };
    for (const auto& c : cases) EXPECT_EQ(DimensionLabel(c.metres, c.unit, c.dimension), c.text);
}

TEST(StarLook, RecordNumbersAndTemperatureColours) {
    EXPECT_FLOAT_EQ(*star_look::FirstNumber("about 9,900 K"), 9900);
    EXPECT_FLOAT_EQ(*star_look::FirstNumber("about 0.0016 times the Sun"), 0.0016f);
    EXPECT_FLOAT_EQ(*star_look::FirstNumber("\xE2\x88\x92"
                                            "1.46"),
                    -1.46f);
    EXPECT_FLOAT_EQ(*star_look::FirstNumber("+11.13"), 11.13f);
    EXPECT_FLOAT_EQ(*star_look::FirstNumber("565 \xC3\x97 535 m"), 565);
    EXPECT_FALSE(star_look::FirstNumber("not well known"));
    const sl::Color hot = star_look::ColourOfTemperature(25000), sun = star_look::ColourOfTemperature(5772),
                    cool = star_look::ColourOfTemperature(3000);
    EXPECT_GT(hot.b, hot.r) << "hot stars are blue-white";
    EXPECT_GT(cool.r, cool.b * 2) << "cool stars are red";
    EXPECT_GT(sun.g, 0.85f);
    // A supergiant is drawn larger than the Sun, a red dwarf smaller, and never to nothing.
    EXPECT_GT(star_look::DisplayRadius(760, 3), 3 * 3.f);
    EXPECT_LT(star_look::DisplayRadius(0.15f, 3), 3.f);
    EXPECT_GT(star_look::DisplayRadius(0.00001f, 3), 0.f);
}

// --- the paging dial -----------------------------------------------------------------------------

struct Dial : ::testing::Test {
    sl::TestWorld w;
    Controller_Stars* controller = nullptr;
    GenericSliderNavigator* dial = nullptr;

    void Build(int stars, DialLayout layout) {
        auto* go = sl::GameObject::CreateIn(*w.scene, "Controller", nullptr);
        controller = go->AddComponent<Controller_Stars>();
        sl::GameObject* group = sl::GameObject::CreateIn(*w.scene, "Stars", nullptr);
        for (int i = 0; i < stars; ++i) {
            auto* star = sl::GameObject::CreateIn(*w.scene, "Star " + std::to_string(i), group->transform())
                             ->AddComponent<Star>();
            controller->stars.emplace_back(star);
        }
        sl::GameObject* frame = sl::GameObject::CreateIn(*w.scene, "Frame", nullptr, true);
        dial = sl::GameObject::CreateIn(*w.scene, "Head", frame->transform(), true)
                   ->AddComponent<GenericSliderNavigator>();
        dial->controller = sl::Ref<Controller_Stars>(controller);
        dial->objectcount = layout.objectcount;
        dial->lastPageNumber = layout.lastPageNumber;
        dial->lastPageOffset = layout.lastPageOffset;
        dial->lastIndex = layout.lastIndex;
        for (int p = 0; p <= layout.lastPageNumber; ++p)
            dial->imgs_page.emplace_back(sl::GameObject::CreateIn(*w.scene, "Page", frame->transform(), true));
        w.Step();
    }
    int Focused() const { return controller->curStar ? controller->curStar->index : -1; }
    void ReleaseOn(int segment) {
        dial->DragTo(static_cast<float>(segment) * 0.025f + 0.0125f);
        dial->Evaluate();
    }
};

TEST_F(Dial, TwentyStarsOnThreePages) {
    Build(20, DialLayout::For(20));
    EXPECT_EQ(dial->lastPageNumber, 2);
    EXPECT_EQ(dial->lastIndex, 4);
    ReleaseOn(9); // next page: the star stays
    EXPECT_EQ(dial->pageNumber, 1);
    EXPECT_EQ(dial->index, 0);
    EXPECT_EQ(Focused(), 0);
    EXPECT_TRUE(dial->imgs_page[1]->activeSelf());
    EXPECT_FALSE(dial->imgs_page[0]->activeSelf());
    ReleaseOn(3);
    EXPECT_EQ(Focused(), 10); // page 1 x 8 + 3 - 1
}

TEST_F(Dial, TheFirstPagesPreviousSegmentWrapsToTheLastStar) {
    Build(20, DialLayout::For(20));
    ReleaseOn(0);
    EXPECT_EQ(Focused(), 19);
    EXPECT_EQ(dial->pageNumber, 2);
    // On the last page, past its last star: back to the first star on the first page.
    ReleaseOn(6);
    EXPECT_EQ(Focused(), 0);
    EXPECT_EQ(dial->pageNumber, 0);
    EXPECT_EQ(dial->index, 1);
}

TEST_F(Dial, ATwoStarDialHasTwoPlaces) {
    Build(2, DialLayout{2, 0, 0, 2});
    dial->DragTo(0.1f);
    EXPECT_EQ(dial->index, 1);
    dial->DragTo(0.13f);
    EXPECT_EQ(dial->index, 2);
    dial->Evaluate();
    EXPECT_EQ(Focused(), 1);
    dial->ReverseEvaluate(1); // past the second wraps to the first
    EXPECT_EQ(Focused(), 0);
}

TEST_F(Dial, ALayoutThatDoesNotFitItsCountIsLaidOutAfresh) {
    Build(9, DialLayout{9, 0, 3, 9}); // nine stars cannot stand on one page
    EXPECT_EQ(dial->lastPageNumber, 1);
    EXPECT_EQ(dial->lastIndex, 1);
    EXPECT_EQ(dial->lastPageOffset, 0);
    EXPECT_TRUE(DialLayout::For(3).Fits());
    EXPECT_EQ(DialLayout::For(3).lastPageOffset, 2); // a single page's items centred
}

TEST_F(Dial, TheMinimiseButtonIsLockedWhileItsRoutineRuns) {
    Build(3, DialLayout::For(3));
    ASSERT_TRUE(controller->isUIClickable) << "clickable from the start";
    controller->OnClickUI();
    EXPECT_FALSE(controller->isUIClickable);
    controller->OnClickUI(); // ignored: the first one is still folding the interface
    w.StepSeconds(0.5);
    EXPECT_TRUE(controller->isUIMinimized);
    w.StepSeconds(0.4);
    EXPECT_TRUE(controller->isUIClickable);
    controller->OnClickUI();
    w.StepSeconds(1);
    EXPECT_FALSE(controller->isUIMinimized) << "the second press brings the interface back";
}

// --- the element viewers -----------------------------------------------------------------------

struct Element : ::testing::Test {
    sl::TestWorld w;
    sl::Transform* model = nullptr;
    void SetUp() override { model = sl::GameObject::CreateIn(*w.scene, "Model", nullptr)->transform(); }
};

TEST_F(Element, BothMomentaMustMoveAndAReversalStopsItsAxis) {
    auto* spin = sl::GameObject::CreateIn(*w.scene, "Pivot", nullptr)->AddComponent<ElementDragRotate>();
    spin->currentModel = sl::Ref<sl::Transform>(model);
    w.Step();
    spin->turn.Steer({10, 0});
    spin->turn.momentumX = 3; // a purely horizontal fling
    spin->Coast();
    EXPECT_EQ(model->rotation().EulerAngles(), sl::Quaternion::Identity().EulerAngles());
    spin->turn.momentumY = 2;
    spin->turn.yDir = "Up";
    spin->Coast();
    EXPECT_NE(model->rotation().EulerAngles(), sl::Quaternion::Identity().EulerAngles());
    EXPECT_FLOAT_EQ(spin->turn.momentumX, 3 - spin->deceleration);
    spin->turn.Steer({-4, 1}); // back to the left while coasting right
    EXPECT_EQ(spin->turn.momentumX, 0);
    EXPECT_GT(spin->turn.momentumY, 0);
}

TEST_F(Element, DetailsNeverTurnWithoutTheCardScenesManager) {
    auto* details = sl::GameObject::CreateIn(*w.scene, "Pivot", nullptr)->AddComponent<PTElementDetails>();
    details->currentModel = sl::Ref<sl::Transform>(model);
    w.Step();
    details->OnDrag({200, 150});
    EXPECT_GT(details->turn.momentumX, 0);
    w.StepSeconds(0.2);
    EXPECT_EQ(details->turn.momentumX, 0);
    EXPECT_EQ(model->rotation().EulerAngles(), sl::Quaternion::Identity().EulerAngles());
}

} // namespace
