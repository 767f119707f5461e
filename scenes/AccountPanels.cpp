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
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"
#include "shell/AccountSceneManager.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuPanel.h"

namespace starlume {
namespace {

using Korvin::AccountManager;
using namespace kit;

// Form rows: each control's top edge, from the panel's top, and the width of a field.
constexpr float kFieldWidth = 372;
constexpr float kFieldHeight = 44;

// A control pinned at the top centre of `panel`, its top edge `top` below the panel's top.
template <typename T> T* AtTop(T* control, float top) {
    Pin(control->gameObject(), Edge::Top, {0, -top});
    return control;
}

sl::Button* Button(sl::Scene& scene, const std::string& name, sl::GameObject* parent, float top, sl::Vector2 size,
                   const std::string& label, sl::Color color) {
    return AtTop(kit::PushButton(scene, name, parent, {0, 0}, size, label, color), top);
}

sl::Button* Secondary(sl::Scene& scene, const std::string& name, sl::GameObject* parent, float top,
                      const std::string& label) {
    return Button(scene, name, parent, top, {kFieldWidth, 40}, label, TheStyle().palette.surfaceRaised);
}

sl::InputField* Field(sl::Scene& scene, const std::string& name, sl::GameObject* parent, float top,
                      const std::string& placeholder, bool password = false) {
    return AtTop(TextInput(scene, name, parent, {0, 0}, {kFieldWidth, kFieldHeight}, placeholder, password), top);
}

// The same handler on every change of a field's text.
template <typename Fn> void OnEdit(sl::InputField* field, AccountManager* manager, Fn fn) {
    Bind(field->onValueChanged, manager, [fn](AccountManager& m, const std::string&) { std::invoke(fn, m); });
}

sl::Dropdown* Choice(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, float width) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, name, parent, at, {width, kFieldHeight});
    auto* list = go->AddComponent<sl::Dropdown>();
    list->targetGraphic = RoundedPicture(go, style.palette.field, style.controlRadius, true);
    list->stateColors = style.states;
    list->captionText =
        Label(scene, "Label", go, {0, 0}, {width - 20, kFieldHeight}, "", style.type.label, sl::TextAnchor::MiddleLeft)
            ->gameObject();
    return list;
}

// A panel over the whole side panel with its title below the top bar and a back button in the
// top bar's row that folds the sub-panel.
sl::GameObject* OverPanel(sl::Scene& scene, const std::string& name, sl::GameObject* subpanel, const std::string& title,
                          MainMenuPanel* menuPanel) {
    const Style& style = TheStyle();
    sl::GameObject* panel = Rect(scene, name, subpanel);
    Fill(panel);
    Picture(panel, style.palette.surface.WithAlpha(1), true);
    sl::Text* heading = Words(Rect(scene, "Title", panel), title, style.type.heading, sl::TextAnchor::MiddleLeft);
    heading->bold = true;
    Span(heading->gameObject(), Edge::Top, style.space.l, 36, -66);
    sl::Button* close = IconLabelButton(scene, "CloseButton", panel, {0, 0}, {104, 44}, icons::kBack, "Back",
                                        style.palette.surfaceRaised);
    Pin(close->gameObject(), Edge::TopLeft, {16, -12});
    OnClick(close, menuPanel, &MainMenuPanel::ToggleAccountSubpanel);
    panel->SetActive(false);
    return panel;
}

void BuildRule(sl::Scene& scene, sl::GameObject* panel, int index, float top, const std::string& text,
               sl::Ref<sl::GameObject>& tick, sl::Ref<sl::Text>& line) {
    const Style& style = TheStyle();
    const std::string n = std::to_string(index);
    sl::Text* tickText = IconGlyph(scene, panel, icons::kCheck, style.type.caption);
    tickText->gameObject()->SetName("PasswordCondition" + n);
    Pin(tickText->gameObject(), Edge::TopLeft, {style.space.l, -top});
    tickText->color = sl::Color::Cyan();
    tickText->gameObject()->SetActive(false);
    tick = tickText->gameObject();
    line = Words(Rect(scene, "PassConText" + n, panel, {0, 0}, {kFieldWidth - 30, 22}), text, style.type.caption,
                 sl::TextAnchor::MiddleLeft);
    Pin(line->gameObject(), Edge::TopLeft, {style.space.l + 30, -top});
    line->color = sl::Color::Red();
}

void BuildCreatePanel(sl::Scene& scene, sl::GameObject* subpanel, AccountManager* m, MainMenuPanel* menuPanel) {
    const Style& style = TheStyle();
    sl::GameObject* panel = OverPanel(scene, "CreateAccountPanel", subpanel, "Create account", menuPanel);
    m->createAccountPanel = panel;
    sl::InputField* email = Field(scene, "EmailField", panel, 108, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::InputField* password = Field(scene, "PasswordField", panel, 160, "Password", true);
    BuildRule(scene, panel, 1, 210, "At least 8 characters", m->passwordCondition1, m->passConText1);
    BuildRule(scene, panel, 2, 232, "An upper-case letter (A to Z)", m->passwordCondition2, m->passConText2);
    BuildRule(scene, panel, 3, 254, "A digit (0 to 9)", m->passwordCondition3, m->passConText3);
    sl::InputField* confirm = Field(scene, "ConfirmPasswordField", panel, 284, "Confirm password", true);
    sl::Text* where = Words(Rect(scene, "CountryLabel", panel, {0, 0}, {kFieldWidth, 22}), "Country and city",
                            style.type.caption, sl::TextAnchor::MiddleLeft);
    where->color = style.palette.inkMuted;
    AtTop(where, 336);
    const float half = (kFieldWidth - style.space.s) * 0.5f;
    sl::Dropdown* country = Choice(scene, "CountryDropdown", panel, {0, 0}, half);
    Pin(country->gameObject(), Edge::Top, {-(half + style.space.s) * 0.5f, -360});
    sl::Dropdown* city = Choice(scene, "CityDropdown", panel, {0, 0}, half);
    Pin(city->gameObject(), Edge::Top, {(half + style.space.s) * 0.5f, -360});
    sl::Button* create =
        Button(scene, "CreateAccountButton", panel, 418, {kFieldWidth, 48}, "Create account", sl::Color::White());
    sl::Button* toSignIn = Secondary(scene, "HaveAccountButton", panel, 474, "I have an account: sign in");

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
    sl::InputField* email = Field(scene, "EmailField", panel, 108, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::InputField* password = Field(scene, "PasswordField", panel, 160, "Password", true);
    sl::Button* signIn = Button(scene, "SignInButton", panel, 220, {kFieldWidth, 48}, "Sign in", sl::Color::White());
    sl::Button* forgot = Secondary(scene, "ForgotPasswordButton", panel, 284, "Forgot your password?");
    sl::Button* toCreate = Secondary(scene, "NoAccountButton", panel, 332, "New here? Create an account");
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
    const Style& style = TheStyle();
    sl::GameObject* panel = OverPanel(scene, "ResetPasswordPanel", subpanel, "Reset password", menuPanel);
    m->ResetPasswordPanel = panel;
    auto hint = [&](const char* name, const char* text, float top) {
        sl::Text* t = Words(Rect(scene, name, panel, {0, 0}, {kFieldWidth, 24}), text, style.type.caption,
                            sl::TextAnchor::MiddleLeft);
        t->color = style.palette.inkMuted;
        AtTop(t, top);
    };
    hint("Hint", "We will send a reset code to this address.", 106);
    sl::InputField* email = Field(scene, "EmailField", panel, 134, "E-mail address");
    email->contentType = sl::ContentType::EmailAddress;
    sl::Button* send =
        Button(scene, "ResetButton", panel, 188, {kFieldWidth, 48}, "Send reset e-mail", style.palette.accent);
    sl::Button* back = Secondary(scene, "BackToSignInButton", panel, 244, "Back to sign in");
    m->resetEmailField = email;
    OnClick(send, m, &AccountManager::ResetEmailPassword);
    OnClick(back, m, &AccountManager::OpenSignIn);

    hint("CodeHint", "Got the code? Choose a new password.", 304);
    m->resetCodeField = Field(scene, "ResetCodeField", panel, 332, "Reset code");
    m->resetNewPasswordField = Field(scene, "NewPasswordField", panel, 384, "New password", true);
    OnClick(Button(scene, "SetPasswordButton", panel, 440, {kFieldWidth, 48}, "Set new password", style.palette.accent),
            m, &AccountManager::ConfirmPasswordReset);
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
    const Style& style = TheStyle();
    sl::GameObject* main = menuPanel->accountMainPanel.get();
    sl::GameObject* out = Rect(scene, "LoggedOutPanel", main);
    Fill(out);
    sl::Text* message = Words(Rect(scene, "Message", out, {0, 0}, {kFieldWidth, 52}),
                              "Sign in to read your notifications.", style.type.body, sl::TextAnchor::UpperLeft);
    AtTop(message, 0);
    OpensSubpanel(Button(scene, "OpenSignInButton", out, 64, {kFieldWidth, 48}, "Sign in", style.palette.accent), m,
                  menuPanel, &AccountManager::OpenSignIn);
    OpensSubpanel(
        Button(scene, "OpenCreateButton", out, 124, {kFieldWidth, 48}, "Create account", style.palette.surfaceRaised),
        m, menuPanel, &AccountManager::OpenCreate);
    sl::GameObject* in = Rect(scene, "LoggedInPanel", main);
    Fill(in);
    sl::Text* as = Words(Rect(scene, "Message", in, {0, 0}, {kFieldWidth, 26}), "Signed in as", style.type.label,
                         sl::TextAnchor::MiddleLeft);
    as->color = style.palette.inkMuted;
    AtTop(as, 0);
    m->loggedInEmailText = AtTop(
        Words(Rect(scene, "EmailText", in, {0, 0}, {kFieldWidth, 30}), "", style.type.body, sl::TextAnchor::MiddleLeft),
        28);
    OnClick(Button(scene, "SignOutButton", in, 76, {kFieldWidth, 48}, "Sign out", style.palette.surfaceRaised), m,
            &AccountManager::SignOutUser);
    in->SetActive(false);
    m->loggedOutPanel = out;
    m->loggedInPanel = in;
}

void BuildStateIcons(sl::Scene& scene, AccountManager* m, MainMenuPanel* menuPanel) {
    sl::GameObject* button = menuPanel->userButton.get();
    if (!button) return;
    sl::GameObject* inIcon = Rect(scene, "LoggedInIcon", button, {0, 0}, {10, 10});
    Pin(inIcon, Edge::TopRight, {-5, -5});
    Picture(inIcon, sl::Color::Green(), false)->sprite = "builtin:circle";
    inIcon->SetActive(false);
    sl::GameObject* outIcon = Rect(scene, "LoggedOutIcon", button, {0, 0}, {10, 10});
    Pin(outIcon, Edge::TopRight, {-5, -5});
    Picture(outIcon, sl::Color::Gray(), false)->sprite = "builtin:circle";
    m->loggedInIcon = inIcon;
    m->loggedOutIcon = outIcon;
}

void BuildSignInNotice(sl::Scene& scene, sl::GameObject* canvas, AccountManager* m, Korvin::MainMenu* menu) {
    const Style& style = TheStyle();
    sl::Button* notice = kit::PushButton(scene, "SignInNotif", canvas, {0, 0}, {420, 40},
                                         "Sign in to get your notifications", style.palette.surface);
    Pin(notice->gameObject(), Edge::Bottom, {0, style.space.m});
    notice->gameObject()->GetComponent<sl::Image>()->sliceBorder = 20;
    notice->gameObject()->GetComponentInChildren<sl::Text>()->fontSize = style.type.label;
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
