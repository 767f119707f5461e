#pragma once
// The account screens of the side panel and everything behind them: live checks of the forms,
// sign-up (e-mail lookup, account creation, user record), sign-in, password reset and sign-out
// against the hosted services, every outcome reported through the alert box and the spinner.
// Each change of the signed-in state swaps the side-panel content, moves the inbox subscription
// to the new user and makes the shell refresh the card scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "platform/hosted/AuthUser.h"
#include "platform/hosted/EmailLookup.h"
#include "platform/hosted/ValueChange.h"

namespace sl {
class GameObject;
class Button;
class Text;
class InputField;
class Dropdown;
class AutoCompleteComboBox;
} // namespace sl

namespace starlume::hosted {
class AuthService;
} // namespace starlume::hosted

namespace starlume::Korvin {

class AccountManager : public sl::Behaviour {
    SL_COMPONENT(AccountManager, sl::Behaviour)
public:
    // The first account manager awake; later ones only log.
    static AccountManager* instance();

    sl::Ref<sl::GameObject> signInNotif;
    sl::Ref<sl::Button> accountRegisterButton, loginButton;
    sl::Ref<sl::Text> passConText1, passConText2, passConText3;
    sl::Ref<sl::GameObject> passwordCondition1, passwordCondition2, passwordCondition3;
    // The e-mail lookup with its "app" query in place; chosen from the edition's settings at wake.
    std::string emailVerificationAddress;
    sl::Ref<sl::GameObject> loggedInIcon, loggedOutIcon;
    // The password rules as last checked: "[0-9]+", "[A-Z]+" and ".{8,}" anywhere.
    bool hasNumber = false, hasUpperChar = false, hasMinimum8Chars = false;
    bool isPasswordValid = false;
    sl::Ref<sl::GameObject> createAccountPanel, signInAccountPanel, ResetPasswordPanel;
    sl::Ref<sl::GameObject> loggedInPanel, loggedOutPanel;
    sl::Ref<sl::InputField> emailFieldLogin, passwordFieldLogin;
    sl::Ref<sl::InputField> emailFieldCreate, passwordFieldCreate, passwordFieldConfirm;
    sl::Ref<sl::InputField> resetEmailField;
    // The code of the reset mail and the new password it sets.
    sl::Ref<sl::InputField> resetCodeField, resetNewPasswordField;
    sl::Ref<sl::Dropdown> countryDropdown, cityDropdown;
    sl::Ref<sl::AutoCompleteComboBox> autoComboBox; // optional
    nlohmann::ordered_json countriesJson, citiesJson;
    std::vector<std::string> countriesList, citiesList;
    // Id of the user whose notifications are subscribed.
    std::string userIdTemp;
    // The signed-in user, as the service last reported.
    std::optional<hosted::AuthUser> user;
    // Shows the signed-in address (optional).
    sl::Ref<sl::Text> loggedInEmailText;
    // Which product edition this is; taken from the title scene's choice at wake.
    bool isSolarSystem = true;
    // The code the e-mail lookup sends as "app".
    std::string appCode;

    // Form checks.
    void OnLoginButtonCheck();
    void ValidateLoginButton();
    void ValidatePassword();
    void ValidateRegisterButton();
    void ValidateEmail(sl::InputField* emailText);
    // Flows.
    void CreateNewUserVerify();
    void SignInUser();
    void ResetEmailPassword();
    // Sets the new password with the code of the reset mail.
    void ConfirmPasswordReset();
    void SignOutUser();
    void PleaseCheckEmail();
    void SendVerificationEmail();
    // Panels.
    void OpenCreate();
    void OpenSignIn();
    void OpenResetPassword();
    void OnToggleSupportPanel();
    void ClearFields();
    void RefreshCitiesDropdown();

    sl::Routine IESetCountryDropdown();
    sl::Routine IEVerifyEmail();
    sl::Routine IECreateNewUser();
    sl::Routine IESignInUser();
    sl::Routine IEResetPassword();
    sl::Routine IEConfirmPasswordReset();

    // The authentication service's state-change handler.
    void AuthStateChanged();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void ChooseEdition();
    void ShowSignedIn(const hosted::AuthUser& signedIn);
    void ShowSignedOut();
    void SubscribeInbox(const std::string& uid);
    void UnsubscribeInbox();
    void OnInboxChanged(const hosted::ValueChange& change);
    hosted::EmailLookup& Lookup();

    bool isInstance_ = false;
    sl::Connection authStateChanges_;
    int inboxListener_ = 0;
    // A lookup server of its own when the edition names one; else the shared services' lookup.
    std::unique_ptr<hosted::EmailLookup> ownLookup_;
};

} // namespace starlume::Korvin
