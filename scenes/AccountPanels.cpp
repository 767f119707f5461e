// The account's objects of the menu scene: the account manager and the database manager, the
// sign-in notice over the card view, the state icons on the side panel's account button, the
// signed-out and signed-in content of the account section, and the create, sign-in and reset
// panels that slide over the side panel.
#include <functional>
#include <string>

#include "account/AccountManager.h"
#include "account/DatabaseManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "shell/AccountSceneManager.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuPanel.h"

namespace starlume {
namespace {

using Korvin::AccountManager;
using namespace kit;

constexpr sl::Color kPanel{0.08f, 0.08f, 0.16f, 1};
constexpr sl::Color kButton{0.25f, 0.3f, 0.45f, 1};
constexpr sl::Vector2 kField{340, 44};

sl::Button* Button(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                   const std::string& label, sl::Color color = kButton) {
    return kit::PushButton(scene, name, parent, at, size, label, color);
}

// The buttons that turn white (not ready) and green (ready) read in a dark ink.
void DarkLabel(sl::Button* button) {
    if (sl::Transform* caption = button->transform()->Find("Text"))
        if (auto* label = caption->gameObject()->GetComponent<sl::Text>()) label->color = {0.05f, 0.05f, 0.1f, 1};
}

// The same handler on every change of a field's text.
template <typename Fn> void OnEdit(sl::InputField* field, AccountManager* manager, Fn fn) {
    Bind(field->onValueChanged, manager, [fn](AccountManager& m, const std::string&) { std::invoke(fn, m); });
}

sl::Dropdown* Choice(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at) {
    sl::GameObject* go = Rect(scene, name, parent, at, kField);
    auto* list = go->AddComponent<sl::Dropdown>();
    list->targetGraphic = Picture(go, {1, 1, 1, 0.12f}, true);
    list->captionText =
        Label(scene, "Label", go, {0, 0}, {kField.x - 16, kField.y}, "", 20, sl::TextAnchor::MiddleLeft)->gameObject();
    return list;
}

// A panel over the whole side panel with a title and a close button that folds the sub-panel.
sl::GameObject* OverPanel(sl::Scene& scene, const std::string& name, sl::GameObject* subpanel, const std::string& title,
                          MainMenuPanel* menuPanel) {
    // The sub-panel sits in the account section, 120 below the side panel's centre.
    sl::GameObject* panel = Rect(scene, name, subpanel, {0, 120}, {400, 700});
    Picture(panel, kPanel, true);
    // Kept below the top bar: the tutorial and burger buttons stay above the side panel there.
    Label(scene, "Title", panel, {25, 255}, {300, 50}, title, 30);
    OnClick(Button(scene, "CloseButton", panel, {-160, 255}, {50, 50}, "X"), menuPanel,
            &MainMenuPanel::ToggleAccountSubpanel);
    panel->SetActive(false);
    return panel;
}

void BuildRule(sl::Scene& scene, sl::GameObject* panel, int index, float y, const std::string& text,
               sl::Ref<sl::GameObject>& tick, sl::Ref<sl::Text>& line) {
    const std::string n = std::to_string(index);
    sl::Text* tickText = Label(scene, "PasswordCondition" + n, panel, {-150, y}, {26, 26}, "\u2713", 22);
    tickText->color = sl::Color::Cyan();
    tickText->gameObject()->SetActive(false);
    tick = tickText->gameObject();
    line = Label(scene, "PassConText" + n, panel, {20, y}, {300, 28}, text, 18, sl::TextAnchor::MiddleLeft);
    line->color = sl::Color::Red();
}

void BuildCreatePanel(sl::Scene& scene, sl::GameObject* subpanel, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* panel = OverPanel(scene, "CreateAccountPanel", subpanel, "Create account", menuPanel);
    m->createAccountPanel = panel;
    sl::InputField* email = TextInput(scene, "EmailField", panel, {0, 195}, kField, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::InputField* password = TextInput(scene, "PasswordField", panel, {0, 140}, kField, "Password", true);
    BuildRule(scene, panel, 1, 100, "At least 8 characters", m->passwordCondition1, m->passConText1);
    BuildRule(scene, panel, 2, 74, "An upper-case letter (A to Z)", m->passwordCondition2, m->passConText2);
    BuildRule(scene, panel, 3, 48, "A digit (0 to 9)", m->passwordCondition3, m->passConText3);
    sl::InputField* confirm = TextInput(scene, "ConfirmPasswordField", panel, {0, 5}, kField, "Confirm password", true);
    Label(scene, "CountryLabel", panel, {0, -33}, {340, 26}, "Country and city", 18, sl::TextAnchor::MiddleLeft);
    sl::Dropdown* country = Choice(scene, "CountryDropdown", panel, {0, -66});
    sl::Dropdown* city = Choice(scene, "CityDropdown", panel, {0, -118});
    sl::Button* create =
        Button(scene, "CreateAccountButton", panel, {0, -190}, {260, 56}, "Create account", sl::Color::White());
    DarkLabel(create);
    sl::Button* toSignIn =
        Button(scene, "HaveAccountButton", panel, {0, -252}, {300, 44}, "I have an account: sign in");

    m->emailFieldCreate = email;
    m->passwordFieldCreate = password;
    m->passwordFieldConfirm = confirm;
    m->countryDropdown = country;
    m->cityDropdown = city;
    m->accountRegisterButton = create;
    OnEdit(password, m, [](AccountManager& a) {
        a.ValidatePassword();
        a.ValidateRegisterButton();
    });
    OnEdit(email, m, &AccountManager::ValidateRegisterButton);
    sl::Ref<sl::InputField> emailRef = email;
    // A finished address that cannot be one is pointed out at once; an empty field is not.
    Bind(email->onEndEdit, m, [emailRef](AccountManager& a, const std::string& text) {
        if (!text.empty()) a.ValidateEmail(emailRef.get());
    });
    Bind(country->onValueChanged, m, [](AccountManager& a, int) { a.RefreshCitiesDropdown(); });
    OnClick(create, m, &AccountManager::CreateNewUserVerify);
    OnClick(toSignIn, m, &AccountManager::OpenSignIn);
}

void BuildSignInPanel(sl::Scene& scene, sl::GameObject* subpanel, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* panel = OverPanel(scene, "SignInAccountPanel", subpanel, "Sign in", menuPanel);
    m->signInAccountPanel = panel;
    sl::InputField* email = TextInput(scene, "EmailField", panel, {0, 190}, kField, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::InputField* password = TextInput(scene, "PasswordField", panel, {0, 135}, kField, "Password", true);
    sl::Button* signIn = Button(scene, "SignInButton", panel, {0, 60}, {260, 56}, "Sign in", sl::Color::White());
    DarkLabel(signIn);
    sl::Button* forgot = Button(scene, "ForgotPasswordButton", panel, {0, -5}, {300, 44}, "Forgot your password?");
    sl::Button* toCreate = Button(scene, "NoAccountButton", panel, {0, -65}, {300, 44}, "New here? Create an account");
    m->emailFieldLogin = email;
    m->passwordFieldLogin = password;
    m->loginButton = signIn;
    OnEdit(email, m, &AccountManager::ValidateLoginButton);
    OnEdit(password, m, &AccountManager::OnLoginButtonCheck);
    OnClick(signIn, m, &AccountManager::SignInUser);
    OnClick(forgot, m, &AccountManager::OpenResetPassword);
    OnClick(toCreate, m, &AccountManager::OpenCreate);
}

void BuildResetPanel(sl::Scene& scene, sl::GameObject* subpanel, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* panel = OverPanel(scene, "ResetPasswordPanel", subpanel, "Reset password", menuPanel);
    m->ResetPasswordPanel = panel;
    Label(scene, "Hint", panel, {0, 200}, {340, 60}, "We will send a reset code to this address.", 18);
    sl::InputField* email = TextInput(scene, "EmailField", panel, {0, 140}, kField, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::Button* send = Button(scene, "ResetButton", panel, {0, 65}, {260, 56}, "Send reset e-mail");
    sl::Button* back = Button(scene, "BackToSignInButton", panel, {0, 0}, {300, 44}, "Back to sign in");
    m->resetEmailField = email;
    OnClick(send, m, &AccountManager::ResetEmailPassword);
    OnClick(back, m, &AccountManager::OpenSignIn);

    Label(scene, "CodeHint", panel, {0, -60}, {340, 50}, "Got the code? Choose a new password.", 18);
    m->resetCodeField = TextInput(scene, "ResetCodeField", panel, {0, -110}, kField, "Reset code");
    m->resetNewPasswordField = TextInput(scene, "NewPasswordField", panel, {0, -165}, kField, "New password", true);
    OnClick(Button(scene, "SetPasswordButton", panel, {0, -235}, {260, 56}, "Set new password"), m,
            &AccountManager::ConfirmPasswordReset);
}

// Opens the sub-panel (when folded) on one of its panels.
template <typename Fn> void OpensSubpanel(sl::Button* button, AccountManager* m, MainMenuPanel* menuPanel, Fn open) {
    sl::Ref<MainMenuPanel> panelRef = menuPanel;
    OnClick(button, m, [panelRef, open](AccountManager& a) {
        MainMenuPanel* p = panelRef.get();
        if (!p) return;
        if (sl::GameObject* sub = p->accountSubpanel.get(); sub && !sub->activeSelf()) p->ToggleAccountSubpanel();
        std::invoke(open, a);
    });
}

void BuildSectionContent(sl::Scene& scene, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* main = menuPanel->accountMainPanel.get();
    sl::GameObject* out = Rect(scene, "LoggedOutPanel", main, {0, 0}, {360, 300});
    Label(scene, "Message", out, {0, 90}, {340, 80}, "Sign in to read your notifications.", 20);
    OpensSubpanel(Button(scene, "OpenSignInButton", out, {0, 10}, {260, 52}, "Sign in"), m, menuPanel,
                  &AccountManager::OpenSignIn);
    OpensSubpanel(Button(scene, "OpenCreateButton", out, {0, -55}, {260, 52}, "Create account"), m, menuPanel,
                  &AccountManager::OpenCreate);
    sl::GameObject* in = Rect(scene, "LoggedInPanel", main, {0, 0}, {360, 300});
    Label(scene, "Message", in, {0, 100}, {340, 40}, "Signed in as", 20);
    m->loggedInEmailText = Label(scene, "EmailText", in, {0, 60}, {340, 40}, "", 20);
    OnClick(Button(scene, "SignOutButton", in, {0, -30}, {260, 52}, "Sign out"), m, &AccountManager::SignOutUser);
    in->SetActive(false);
    m->loggedOutPanel = out;
    m->loggedInPanel = in;
}

void BuildStateIcons(sl::Scene& scene, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* button = menuPanel->userButton.get();
    if (!button) return;
    sl::GameObject* inIcon = Rect(scene, "LoggedInIcon", button, {-62, 0}, {16, 16});
    Picture(inIcon, sl::Color::Green(), false)->sprite = "ui/circle";
    inIcon->SetActive(false);
    sl::GameObject* outIcon = Rect(scene, "LoggedOutIcon", button, {-62, 0}, {16, 16});
    Picture(outIcon, sl::Color::Gray(), false)->sprite = "ui/circle";
    m->loggedInIcon = inIcon;
    m->loggedOutIcon = outIcon;
}

void BuildSignInNotice(sl::Scene& scene, sl::GameObject* canvas, AccountManager* m, Korvin::MainMenu* menu) {
    sl::Button* notice = kit::PushButton(scene, "SignInNotif", canvas, {0, -320}, {560, 46},
                                         "Sign in to get your notifications", {0.1f, 0.1f, 0.25f, 0.85f});
    m->signInNotif = notice->gameObject();
    if (menu) {
        menu->signInNotice = notice->gameObject();
        OnClick(notice, menu, [](Korvin::MainMenu& mm) { mm.ToggleSidePanel(); });
    }
}

} // namespace

void BuildAccountPanels(sl::Scene& scene, sl::GameObject* canvas) {
    MainMenuPanel* menuPanel = canvas->GetComponent<MainMenuPanel>();
    Korvin::MainMenu* menu = canvas->GetComponent<Korvin::MainMenu>();
    sl::GameObject* holder = sl::GameObject::CreateIn(scene, "AccountManager");
    auto* manager = holder->AddComponent<AccountManager>();
    holder->AddComponent<Korvin::DatabaseManager>();
    // The account service reports the signed-in state now; the scene manager need not.
    if (sl::GameObject* shell = scene.Find("Shell"))
        if (auto* scenes = shell->GetComponent<AccountSceneManager>()) scenes->reportStateAtStart = false;

    BuildSignInNotice(scene, canvas, manager, menu);
    if (!menuPanel || !menuPanel->accountMainPanel.get() || !menuPanel->accountSubpanel.get()) return;
    BuildStateIcons(scene, manager, menuPanel);
    BuildSectionContent(scene, manager, menuPanel);
    sl::GameObject* sub = menuPanel->accountSubpanel.get();
    BuildCreatePanel(scene, sub, manager, menuPanel);
    BuildSignInPanel(scene, sub, manager, menuPanel);
    BuildResetPanel(scene, sub, manager, menuPanel);
    menuPanel->createPanel = manager->createAccountPanel;
    menuPanel->signInPanel = manager->signInAccountPanel;
    menuPanel->resetPanel = manager->ResetPasswordPanel;
}

} // namespace starlume
