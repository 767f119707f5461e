#include "account/AccountManager.h"

#include "account/AccountFeedback.h"
#include "account/AccountNotifications.h"
#include "account/CountryList.h"
#include "account/Edition.h"
#include "account/FormRules.h"
#include "account/FormText.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"
#include "engine/services/ServiceContext.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "platform/hosted/HostedServices.h"
#include "shell/AccountSceneManager.h"
#include "shell/AlertBox.h"
#include "shell/MainMenu.h"
#include "shell/SceneOps.h"
#include "shell/TimerScript.h"

namespace starlume::Korvin {
namespace {

AccountManager*& Slot() { return sl::WorldLocal<AccountManager, AccountManager*>(); }

void SetShown(const sl::Ref<sl::GameObject>& go, bool shown) { shell::SetShown(go.get(), shown); }

// Green and usable, or white and not.
void SetReady(const sl::Ref<sl::Button>& button, bool ready) {
    sl::Button* b = button.get();
    if (!b) return;
    b->interactable = ready;
    if (auto* image = dynamic_cast<sl::Image*>(b->targetGraphic.get()))
        image->color = ready ? sl::Color::Green() : sl::Color::White();
}

void ShowRule(const sl::Ref<sl::GameObject>& tick, const sl::Ref<sl::Text>& line, bool met) {
    SetShown(tick, met);
    if (sl::Text* t = line.get()) t->color = met ? sl::Color::Cyan() : sl::Color::Red();
}

void ReloadCardScene() {
    if (AccountSceneManager* scenes = AccountSceneManager::instance()) scenes->ReloadMainScene();
    else sl::log::Warn("account: no account scene manager to refresh the card scene");
}

} // namespace

AccountManager* AccountManager::instance() { return Slot(); }

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void AccountManager::Awake() {
    SetReady(accountRegisterButton, false);
    SetReady(loginButton, false);
    ChooseEdition();
    if (Slot() && Slot() != this) {
        sl::log::Warn("{} DUPLICATE SINGLETON", gameObject()->name());
        return;
    }
    Slot() = this;
    isInstance_ = true;
}

void AccountManager::ChooseEdition() {
    isSolarSystem = TimerScript::IsSolarSystemEdition();
    const Edition edition = EditionFor(isSolarSystem, sl::Settings::Shared());
    appCode = edition.appCode;
    auto& services = hosted::HostedServices::Shared();
    if (!edition.databaseUrl.empty() && !ServerGivenOnCommandLine() &&
        edition.databaseUrl != services.config().baseUrl) {
        hosted::HostedConfig config;
        config.baseUrl = edition.databaseUrl;
        if (config.usable()) hosted::HostedServices::Install(config);
        else
            sl::log::Warn(
                "account: the edition's database address \"{}\" is not an http or https URL; kept the current server",
                edition.databaseUrl);
    }
    std::string lookupServer = hosted::HostedServices::Shared().config().baseUrl;
    ownLookup_.reset();
    if (!edition.emailLookupUrl.empty()) {
        hosted::HostedConfig config;
        config.baseUrl = edition.emailLookupUrl;
        if (config.usable()) {
            ownLookup_ = std::make_unique<hosted::EmailLookup>(config);
            lookupServer = edition.emailLookupUrl;
        } else {
            sl::log::Warn("account: the edition's e-mail lookup address \"{}\" is not an http or https URL",
                          edition.emailLookupUrl);
        }
    }
    emailVerificationAddress = EmailLookupAddress(lookupServer, appCode);
}

hosted::EmailLookup& AccountManager::Lookup() {
    return ownLookup_ ? *ownLookup_ : hosted::HostedServices::Shared().emails();
}

void AccountManager::Start() {
    sl::Ref<AccountManager> self = this;
    authStateChanges_ = hosted::HostedServices::Shared().auth().SubscribeStateChanged([self] {
        if (AccountManager* m = self.get()) m->AuthStateChanged();
    });
    StartRoutine("IESetCountryDropdown", IESetCountryDropdown());
}

void AccountManager::OnDestroy() {
    UnsubscribeInbox();
    authStateChanges_.Disconnect();
    if (isInstance_ && Slot() == this) Slot() = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Country and city lists
// ---------------------------------------------------------------------------------------------

sl::Routine AccountManager::IESetCountryDropdown() {
    // A small packaged file, read at once and within a bound: a path that leads to a device, a
    // pipe or a huge file leaves the list empty instead of filling memory or hanging.
    const auto path = sl::Folders::ResolveAsset(kCountriesFile);
    const sl::FileText file =
        path ? sl::ReadRegularFile(*path, kMaxCountriesBytes) : sl::FileText{{}, "not a file of the assets folder"};
    if (!file.ok()) {
        sl::log::Warn("account: {} could not be read ({}); the country list stays empty", kCountriesFile, file.error);
        co_return;
    }
    countriesJson = ParseCountries(file.text);
    countriesList = CountryNames(countriesJson);
    if (sl::Dropdown* countries = countryDropdown.get()) {
        countries->ClearOptions();
        countries->AddOptions(countriesList);
        countries->SetValueWithoutNotify(0);
        countries->RefreshShownValue();
    }
    RefreshCitiesDropdown();
}

void AccountManager::RefreshCitiesDropdown() {
    const sl::Dropdown* countries = countryDropdown.get();
    const int chosen = countries ? countries->value() : 0;
    citiesJson = nlohmann::ordered_json::array();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < countriesList.size())
        citiesJson =
            countriesJson.value(countriesList[static_cast<std::size_t>(chosen)], nlohmann::ordered_json::array());
    citiesList = UniqueCities(citiesJson);
    if (sl::Dropdown* cities = cityDropdown.get()) {
        cities->ClearOptions();
        cities->AddOptions(citiesList);
        cities->SetValueWithoutNotify(0);
        cities->RefreshShownValue();
    }
    if (sl::AutoCompleteComboBox* combo = autoComboBox.get()) combo->SetAvailableOptions(citiesList);
}

// ---------------------------------------------------------------------------------------------
// Live form checks
// ---------------------------------------------------------------------------------------------

void AccountManager::OnLoginButtonCheck() { ValidateLoginButton(); }

void AccountManager::ValidateLoginButton() {
    SetReady(loginButton, MatchesEmailPattern(TextOf(emailFieldLogin)) && !TextOf(passwordFieldLogin).empty());
}

void AccountManager::ValidatePassword() {
    const PasswordRules rules = CheckPassword(TextOf(passwordFieldCreate));
    hasMinimum8Chars = rules.hasMinimum8Chars;
    hasUpperChar = rules.hasUpperChar;
    hasNumber = rules.hasNumber;
    ShowRule(passwordCondition1, passConText1, hasMinimum8Chars);
    ShowRule(passwordCondition2, passConText2, hasUpperChar);
    ShowRule(passwordCondition3, passConText3, hasNumber);
    isPasswordValid = rules.all();
}

void AccountManager::ValidateRegisterButton() {
    SetReady(accountRegisterButton, isPasswordValid && MatchesEmailPattern(TextOf(emailFieldCreate)));
}

void AccountManager::ValidateEmail(sl::InputField* emailText) {
    if (!emailText || !MatchesEmailPattern(emailText->text()))
        feedback::Alert("Error", "Invalid e-mail format", sl::Color::Red(), true);
}

// ---------------------------------------------------------------------------------------------
// Panels
// ---------------------------------------------------------------------------------------------

void AccountManager::OpenCreate() {
    SetShown(createAccountPanel, true);
    SetShown(signInAccountPanel, false);
    SetShown(ResetPasswordPanel, false);
}

void AccountManager::OpenSignIn() {
    SetShown(createAccountPanel, false);
    SetShown(signInAccountPanel, true);
    SetShown(ResetPasswordPanel, false);
}

void AccountManager::OpenResetPassword() {
    SetShown(createAccountPanel, false);
    SetShown(signInAccountPanel, false);
    SetShown(ResetPasswordPanel, true);
}

void AccountManager::OnToggleSupportPanel() {
    SetShown(createAccountPanel, false);
    SetShown(signInAccountPanel, false);
    SetShown(ResetPasswordPanel, false);
}

void AccountManager::ClearFields() {
    for (const auto* field : {&emailFieldCreate, &passwordFieldCreate, &passwordFieldConfirm})
        if (sl::InputField* f = field->get()) f->SetText("");
}

// ---------------------------------------------------------------------------------------------
// Signed-in state
// ---------------------------------------------------------------------------------------------

void AccountManager::AuthStateChanged() {
    user = hosted::HostedServices::Shared().auth().currentUser();
    if (user) ShowSignedIn(*user);
    else ShowSignedOut();
}

void AccountManager::ShowSignedIn(const hosted::AuthUser& signedIn) {
    SetShown(loggedInIcon, true);
    SetShown(loggedOutIcon, false);
    SetShown(signInNotif, false);
    SetShown(loggedInPanel, true);
    SetShown(loggedOutPanel, false);
    if (sl::Text* t = loggedInEmailText.get()) t->text = signedIn.email;
    // Another user signed in straight over the last one: that user's inbox must not keep flowing
    // into the rows.
    if (userIdTemp != signedIn.uid) UnsubscribeInbox();
    userIdTemp = signedIn.uid;
    if (!inboxListener_) SubscribeInbox(signedIn.uid);
    ReloadCardScene();
}

void AccountManager::ShowSignedOut() {
    SetShown(loggedInIcon, false);
    SetShown(loggedOutIcon, true);
    if (!userIdTemp.empty()) UnsubscribeInbox();
    userIdTemp.clear();
    SetShown(signInNotif, true);
    SetShown(loggedInPanel, false);
    SetShown(loggedOutPanel, true);
    if (sl::Text* t = loggedInEmailText.get()) t->text.clear();
    ReloadCardScene();
    if (AccountNotifications* inbox = AccountNotifications::instance()) inbox->Clear();
    AccountNotifications::MyNotifCountDelegate().Raise("Null");
}

void AccountManager::SubscribeInbox(const std::string& uid) {
    sl::Ref<AccountManager> self = this;
    inboxListener_ = hosted::HostedServices::Shared()
                         .database()
                         .Reference("notifications")
                         .Child(uid)
                         .AddValueChanged([self](const hosted::ValueChange& change) {
                             if (AccountManager* m = self.get()) m->OnInboxChanged(change);
                         });
}

void AccountManager::UnsubscribeInbox() {
    if (!inboxListener_) return;
    hosted::HostedServices::Shared()
        .database()
        .Reference("notifications")
        .Child(userIdTemp)
        .RemoveValueChanged(inboxListener_);
    inboxListener_ = 0;
}

void AccountManager::OnInboxChanged(const hosted::ValueChange& change) {
    if (change.error) {
        sl::log::Warn("account: the inbox subscription ended: {} {}", change.error->code, change.error->message);
        inboxListener_ = 0;
        return;
    }
    if (AccountNotifications* inbox = AccountNotifications::instance()) inbox->SetMessages(change.snapshot);
}

void AccountManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, signInNotif, accountRegisterButton, loginButton, passConText1, passConText2, passConText3,
              passwordCondition1, passwordCondition2, passwordCondition3, emailVerificationAddress, loggedInIcon,
              loggedOutIcon, hasNumber, hasUpperChar, hasMinimum8Chars, isPasswordValid, createAccountPanel,
              signInAccountPanel, ResetPasswordPanel, loggedInPanel, loggedOutPanel, emailFieldLogin,
              passwordFieldLogin, emailFieldCreate, passwordFieldCreate, passwordFieldConfirm, resetEmailField,
              resetCodeField, resetNewPasswordField, countryDropdown, cityDropdown, autoComboBox, countriesList,
              citiesList, userIdTemp, loggedInEmailText, isSolarSystem, appCode);
}

} // namespace starlume::Korvin
