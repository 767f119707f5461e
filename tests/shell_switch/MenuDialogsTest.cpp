// The menu chrome: alert box overloads, the back-key stack, the side panel with the game pause,
// the unread badge, collapsible panels and the tutorial switch.
#include "ShellFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/AlertBox.h"
#include "shell/BackButtonManager.h"
#include "shell/LoadingIcon.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/SceneSubMenu.h"
#include "shell/ToggleSwitch.h"
#include "shell/TutorialManager.h"

namespace shelltest {
namespace {

using starlume::BackButtonManager;
using starlume::Korvin::AlertBox;
using starlume::Korvin::MainMenu;

TEST_F(ShellTest, AlertBoxOverloadsSetTextsColoursButtonAndCallback) {
    StartMenu();
    AlertBox& box = *AlertBox::Instance();
    int called = 0;
    auto count = [&called] { ++called; };
    struct Case {
        std::function<void()> open;
        const char* confirm;
        sl::Color button;
        bool keepsCallback;
    } cases[] = {
        {[&] { box.OpenAlertBox("Error", "No internet connection detected", true, sl::Color::Red()); }, "Confirm",
         sl::Color::Cyan(), false},
        {[&] { box.OpenAlertBox("Error", "No internet connection detected", true, sl::Color::Red(), count); },
         "Confirm", sl::Color::Cyan(), true},
        {[&] { box.OpenAlertBox("Error", "No internet connection detected", true, sl::Color::Red(), count, "Retry"); },
         "Retry", sl::Color::Cyan(), true},
        {[&] {
             box.OpenAlertBox("Error", "No internet connection detected", true, sl::Color::Red(), std::string("OK"));
         },
         "OK", sl::Color::Cyan(), false},
        {[&] {
             box.OpenAlertBox("Error", "No internet connection detected", true, sl::Color::Red(), "Sure",
                              sl::Color::Green());
         },
         "Sure", sl::Color::Green(), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        box.currentCallback = count; // a callback left from an earlier alert
        called = 0;
        cases[i].open();
        EXPECT_TRUE(box.isOpen());
        EXPECT_EQ(box.headerText->text, "ERROR");
        EXPECT_EQ(box.messageText->text, "NO INTERNET CONNECTION DETECTED");
        EXPECT_EQ(box.headerText->color, sl::Color::Red());
        EXPECT_EQ(box.headerImage->color, sl::Color::Red());
        EXPECT_EQ(box.confirmText->text, cases[i].confirm);
        EXPECT_EQ(box.confirmButton->GetComponent<sl::Image>()->color, cases[i].button);
        EXPECT_TRUE(box.confirmButton->activeSelf());
        EXPECT_FLOAT_EQ(box.mainWindow->transform()->localScale().x, 0.7f);
        world->StepSeconds(0.6);
        EXPECT_NEAR(box.mainWindow->transform()->localScale().x, 1.f, 1e-3);
        box.confirmButton->GetComponent<sl::Button>()->Press();
        EXPECT_FALSE(box.isOpen());
        EXPECT_EQ(called, cases[i].keepsCallback ? 1 : 0);
    }
    // Progress: a yellow header and no button.
    box.OpenAlertBox("Please wait", "Downloading", false, sl::Color::Yellow());
    EXPECT_FALSE(box.confirmButton->activeSelf());
    EXPECT_EQ(box.headerImage->color, sl::Color::Yellow());
}

TEST_F(ShellTest, BackKeyWithAnEmptyStackFlipsTheQuitPrompt) {
    StartMenu();
    sl::GameObject* popup = BackButtonManager::instance()->quitPopup.get();
    ASSERT_FALSE(popup->activeSelf());
    world->Key("Escape");
    EXPECT_TRUE(popup->activeSelf());
    world->Key("Escape");
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(ShellTest, SidePanelStopsTheCameraPausesGamesAndTheBackKeyClosesIt) {
    StartMenu();
    MainMenu& menu = *MainMenu::instance();
    std::vector<bool> pauses;
    int handler = MainMenu::GamePauseRequested().Add([&](bool paused) { pauses.push_back(paused); });
    sl::Button* burger = menu.burgerButton->GetComponent<sl::Button>();

    burger->Press();
    EXPECT_FALSE(menu.isSidePanelOpen);
    EXPECT_FALSE(kit->cameraRunning());
    EXPECT_TRUE(menu.overlayBG->activeSelf());
    EXPECT_FALSE(menu.notifCircleParent->activeSelf());
    ASSERT_EQ(BackButtonManager::instance()->backButtonsQueue.size(), 1u);
    world->StepSeconds(0.8);
    EXPECT_NEAR(menu.sidePanel->rectTransform()->anchoredPosition().x, static_cast<float>(menu.sidePanelPos), 1e-3);
    EXPECT_NEAR(menu.overlayBG->GetComponent<sl::Image>()->color.a, 0.5f, 1e-3);

    world->Key("Escape");
    EXPECT_TRUE(menu.isSidePanelOpen);
    EXPECT_TRUE(kit->cameraRunning());
    EXPECT_FALSE(menu.overlayBG->activeSelf());
    EXPECT_TRUE(BackButtonManager::instance()->backButtonsQueue.empty());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    // In the stereo viewer the camera stays off when the panel closes.
    monitor().currentSceneState = State::VR;
    burger->Press();
    burger->Press();
    EXPECT_TRUE(menu.isSidePanelOpen);
    EXPECT_FALSE(kit->cameraRunning());
    EXPECT_TRUE(BackButtonManager::instance()->backButtonsQueue.empty());
    MainMenu::GamePauseRequested().Remove(handler);
}

TEST_F(ShellTest, TheSpinnerPulsesWhileShownAndRestsWhileHidden) {
    StartMenu();
    auto* spinner = starlume::Korvin::LoadingIcon::instance();
    ASSERT_NE(spinner, nullptr);
    ASSERT_FALSE(spinner->gameObject()->activeSelf());
    world->StepSeconds(1);
    const sl::GameObject* circle = spinner->circles.front().get();
    EXPECT_EQ(world->tweens().CountOf(circle->transform()), 0) << "no rounds while hidden";

    spinner->gameObject()->SetActive(true);
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        world->Step();
        largest = std::max(largest, circle->transform()->localScale().x);
    }
    EXPECT_GT(largest, 1.2f) << "shown again, it pulses at once";
}

TEST_F(ShellTest, UnreadBadgeShowsOnlyForPositiveCounts) {
    StartMenu();
    MainMenu& menu = *MainMenu::instance();
    struct Case {
        const char* text;
        bool shown;
    } cases[] = {{"Null", false}, {"0", false}, {"-3", false}, {"2", true}, {"", false}, {"7x", false}};
    for (const Case& c : cases) {
        MainMenu::NotificationCountChanged().Raise(c.text);
        EXPECT_EQ(menu.notifCircle->activeSelf(), c.shown) << c.text;
        if (c.shown) {
            EXPECT_EQ(menu.notifCountText->text, c.text);
            float swing = 0;
            for (int i = 0; i < 9; ++i) {
                world->Step();
                swing = std::max(swing, std::abs(menu.notifCircle->transform()->localScale().x - 1.f));
            }
            EXPECT_GT(swing, 0.1f); // punched
            world->StepSeconds(0.3);
            EXPECT_NEAR(menu.notifCircle->transform()->localScale().x, 1.f, 1e-3);
        }
    }
}

TEST_F(ShellTest, CollapsiblePanelTweensBetweenItsHeightsAndMenusKeepOneOpen) {
    StartMenu();
    sl::Scene* menu = world->scenes().GetSceneByName("Main Menu");
    auto make = [&](const char* name) {
        sl::GameObject* go = sl::GameObject::CreateIn(*menu, name, nullptr, true);
        go->rectTransform()->SetSizeDelta({300, 240});
        auto* panel = go->AddComponent<starlume::MainMenuExpandCollapse>();
        panel->width = 300;
        panel->initHeight = 40;
        return panel;
    };
    auto* a = make("MenuA");
    auto* b = make("MenuB");
    world->StepSeconds(0.3);
    EXPECT_EQ(a->expHeight, 240.f);
    EXPECT_NEAR(a->rect->sizeDelta().y, 40.f, 1e-3);
    switcher().collapsibleMenus = {a, b};
    switcher().SelectcollapsibleMenu(0);
    world->StepSeconds(0.3);
    EXPECT_TRUE(a->isExpanded);
    EXPECT_NEAR(a->rect->sizeDelta().y, 240.f, 1e-3);
    switcher().SelectcollapsibleMenu(1);
    EXPECT_FALSE(a->isExpanded);
    EXPECT_TRUE(b->isExpanded);
    switcher().SelectcollapsibleMenu(1);
    EXPECT_FALSE(b->isExpanded);
}

TEST_F(ShellTest, TutorialObjectsFollowTheSwitch) {
    StartMenu();
    sl::Scene* menu = world->scenes().GetSceneByName("Main Menu");
    auto* hint = sl::GameObject::CreateIn(*menu, "Hint")->AddComponent<starlume::TutorialObject>();
    world->Step();
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    menu->Find("ShellCanvas/TutorialButton")->GetComponent<sl::Button>()->Press();
    EXPECT_TRUE(starlume::TutorialManager::instance()->isOn);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    hint->ToggleTutorialManager();
    EXPECT_FALSE(hint->gameObject()->activeSelf());
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

TEST_F(ShellTest, ASecondToggleSwitchWithinTheLockTimeIsIgnored) {
    sl::Scene* scene = world->scene;
    auto make = [&](const char* name) {
        sl::GameObject* go = sl::GameObject::CreateIn(*scene, name, nullptr, true);
        go->AddComponent<sl::Image>();
        go->AddComponent<sl::Button>();
        sl::GameObject* knob = sl::GameObject::CreateIn(*scene, "Knob", go->transform(), true);
        knob->AddComponent<sl::Image>();
        return go->AddComponent<starlume::ToggleSwitch>();
    };
    auto* first = make("SwitchA");
    auto* second = make("SwitchB");
    world->Step();
    first->ToggleCallback();
    world->StepSeconds(0.2);
    second->ToggleCallback(); // ignored: the first is still moving
    world->StepSeconds(0.3);
    EXPECT_TRUE(first->isActive);
    EXPECT_FALSE(second->isActive);
    EXPECT_NEAR(first->knob->transform()->localPosition().x, starlume::ToggleSwitch::kKnobX, 1e-3);
    EXPECT_EQ(first->knob->color, first->onColor);
    second->ToggleCallback();
    world->StepSeconds(0.5);
    EXPECT_TRUE(second->isActive);
    first->ToggleCallback();
    world->StepSeconds(0.5);
    EXPECT_FALSE(first->isActive);
    EXPECT_NEAR(first->knob->transform()->localPosition().x, -starlume::ToggleSwitch::kKnobX, 1e-3);
}

TEST_F(ShellTest, SubMenuDimsAllButTheChosenButton) {
    sl::Scene* scene = world->scene;
    auto* menu = sl::GameObject::CreateIn(*scene, "SubMenu")->AddComponent<starlume::SceneSubMenu>();
    for (int i = 0; i < 3; ++i) {
        sl::GameObject* b = sl::GameObject::CreateIn(*scene, "Button" + std::to_string(i), nullptr, true);
        menu->buttons.emplace_back(b->AddComponent<sl::Image>());
        menu->buttonTexts.emplace_back(b->AddComponent<sl::Text>());
        sl::GameObject* o = sl::GameObject::CreateIn(*scene, "Outline" + std::to_string(i), nullptr, true);
        menu->outlines.emplace_back(o->AddComponent<sl::Image>());
    }
    menu->SelectButton(1);
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == 1;
        EXPECT_EQ(menu->buttons[i]->color.a, chosen ? 1.f : 0.2f);
        EXPECT_EQ(menu->buttonTexts[i]->color.a, chosen ? 1.f : 0.2f);
        EXPECT_EQ(menu->outlines[i]->color, chosen ? sl::Color::Cyan() : sl::Color(0.5f, 0.5f, 0.5f, 0.5f));
    }
}

} // namespace
} // namespace shelltest
