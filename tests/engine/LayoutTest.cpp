// The interface's layout machinery: canvases that scale down to keep their smallest size on
// screen, stacks whose rows grow with their texts, controls that show their state, and the layout
// audit that finds what a user could not use or read. Texts are measured by the estimate (0.6 of
// the size per glyph, 1.17 per line), so the cases are exact.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LayoutAudit.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace sl;

class Layout : public ::testing::Test {
protected:
    Layout() {
        world.screen.width = 1280;
        world.screen.height = 720;
        root = GameObject::CreateIn(*world.scene, "Canvas", nullptr, true);
        canvas = root->AddComponent<Canvas>();
        canvas->FitToScreen(1280, 720);
    }
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::CreateIn(*world.scene, name, parent->transform(), true);
        go->rectTransform()->SetAnchoredPosition(at);
        go->rectTransform()->SetSizeDelta(size);
        return go;
    }
    Button* ButtonAt(const std::string& name, Vector2 at, Vector2 size = {100, 40}, GameObject* parent = nullptr) {
        GameObject* go = Box(name, parent ? parent : root, at, size);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    Text* TextIn(const std::string& name, GameObject* parent, Vector2 size, const std::string& words) {
        auto* t = Box(name, parent, {0, 0}, size)->AddComponent<Text>();
        t->fontSize = 20;
        t->text = words;
        return t;
    }
    std::vector<LayoutProblem> Audit() {
        world.Step();
        return AuditLayout(world.screen.width, world.screen.height);
    }
    static std::string Kinds(const std::vector<LayoutProblem>& problems) {
        std::string all;
        for (const auto& p : problems) all += p.kind + ":" + p.path.substr(p.path.rfind('/') + 1) + " ";
        return all;
    }

    TestWorld world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(Layout, ACanvasScalesDownToKeepItsSmallestSizeOnTheScreen) {
    canvas->minimumSize = {1000, 600};
    struct Case {
        int width, height;
        Vector2 rootSize;
    };
    // 1280x720 and 1920x1080 are the reference and its 1.5; 800x600 stays above the minimum;
    // a portrait window would be 720 units wide, so it scales to keep 1000.
    for (const Case& c :
         {Case{1280, 720, {1280, 720}}, Case{1920, 1080, {1280, 720}}, Case{720, 1280, {1000, 1777.8f}}}) {
        canvas->FitToScreen(c.width, c.height);
        const Vector2 size = root->rectTransform()->size();
        EXPECT_NEAR(size.x, c.rootSize.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.rootSize.y, 0.5f) << c.width << "x" << c.height;
    }
    canvas->FitToScreen(800, 600);
    EXPECT_GT(root->rectTransform()->size().x, 1000);
    EXPECT_GT(root->rectTransform()->size().y, 600);
}

TEST_F(Layout, AStackGivesEachRowTheHeightItsTextNeeds) {
    GameObject* page = Box("Page", root, {0, 0}, {300, 600});
    page->AddComponent<LayoutStack>()->spacing = 10;
    Text* first = TextIn("First", page, {300, 24}, "short");
    Text* second = TextIn("Second", page, {300, 24}, "two");
    world.Step();
    EXPECT_FLOAT_EQ(second->gameObject()->rectTransform()->anchoredPosition().y, -(24 + 10));

    // 60 glyphs of 12 units wrap to three lines of 300 units.
    first->text = std::string(19, 'x') + " " + std::string(19, 'x') + " " + std::string(19, 'x');
    world.Step();
    const float grown = first->gameObject()->rectTransform()->size().y;
    EXPECT_NEAR(grown, 3 * 20 * 1.17f, 0.01f);
    EXPECT_FLOAT_EQ(second->gameObject()->rectTransform()->anchoredPosition().y, -(grown + 10))
        << "the next row moves down, never under the longer text";
    first->text = "short again";
    world.Step();
    EXPECT_FLOAT_EQ(first->gameObject()->rectTransform()->size().y, 24) << "back to its first height";
}

TEST_F(Layout, AControlShowsWhetherItIsUnderThePointerHeldOrUnavailable) {
    Button* b = ButtonAt("Button", {0, 0});
    b->targetGraphic = b->gameObject()->GetComponent<Image>();
    const Color face{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(b->Shown(face), face);
    world.input().QueuePointerMove({640, 360});
    world.Step();
    EXPECT_EQ(b->CurrentState(), SelectionState::Highlighted);
    EXPECT_GT(b->Shown(face).r, face.r);
    world.input().QueuePointer({640, 360}, true);
    world.Step();
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    EXPECT_LT(b->Shown(face).r, face.r);
    world.input().QueuePointer({640, 360}, false);
    world.Step();
    b->interactable = false;
    EXPECT_EQ(b->CurrentState(), SelectionState::Disabled);
    EXPECT_LT(b->Shown(face).a, 1);
}

TEST_F(Layout, TheAuditFindsWhatCannotBeUsedOrRead) {
    ButtonAt("Fine", {0, 0});
    ButtonAt("PastTheEdge", {630, 0}); // half beyond the right edge
    ButtonAt("Gone", {800, 0}); // wholly beyond it, on the canvas itself
    ButtonAt("Left", {-300, 100});
    ButtonAt("OnLeft", {-260, 100}); // overlaps Left
    Button* outer = ButtonAt("Outer", {0, -200}, {200, 80});
    ButtonAt("Inner", {0, 0}, {60, 30}, outer->gameObject()); // inside its parent control: fine
    TextIn("Fits", root, {200, 30}, "Words that fit")->gameObject()->rectTransform()->SetAnchoredPosition({0, 200});
    TextIn("TooLong", root, {100, 30}, "Several words that wrap onto more lines than fit")
        ->gameObject()
        ->rectTransform()
        ->SetAnchoredPosition({0, 250});
    TextIn("Broken", root, {100, 60}, "Extraordinarily")->gameObject()->rectTransform()->SetAnchoredPosition({0, 300});
    EXPECT_EQ(Kinds(Audit()),
              "text-overflow:TooLong text-overflow:Broken off-screen:PastTheEdge off-screen:Gone overlap:Left ");
}

TEST_F(Layout, TheAuditLeavesAloneWhatIsHiddenParkedOrCovered) {
    // A panel parked beyond the right edge with its buttons, as a closed side panel is.
    GameObject* parked = Box("Parked", root, {900, 0}, {300, 300});
    parked->AddComponent<Image>();
    ButtonAt("InParked", {0, 0}, {100, 40}, parked);
    // Two buttons under a panel drawn over them, as the account forms cover the section.
    ButtonAt("Under", {0, 0});
    ButtonAt("UnderToo", {40, 0});
    Box("Cover", root, {0, 0}, {400, 200})->AddComponent<Image>();
    // A faded group and an inactive object.
    GameObject* faded = Box("Faded", root, {-400, 0}, {200, 200});
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    ButtonAt("InFaded", {0, 0}, {100, 40}, faded);
    ButtonAt("InFadedToo", {10, 0}, {100, 40}, faded);
    ButtonAt("Off", {700, 300})->gameObject()->SetActive(false);
    EXPECT_EQ(Kinds(Audit()), "");
}

} // namespace
