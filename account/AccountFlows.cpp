// The account manager's flows: sign-up (checks, e-mail lookup, account creation and the user
// record), sign-in, password reset and sign-out. Each routine polls its request once a frame and
// ends with an alert; the form keeps what was typed.
#include "account/AccountFeedback.h"
#include "account/AccountManager.h"
#include "account/DatabaseManager.h"
#include "account/FormRules.h"
#include "account/FormText.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/HostedServices.h"
#include "shell/AlertBox.h"
#include "shell/MainMenuPanel.h"

namespace starlume::Korvin {
namespace {

constexpr const char* kNoConnection = "No internet connection detected";

std::string ChosenEntry(const sl::Ref<sl::Dropdown>& list) {
    const sl::Dropdown* d = list.get();
    if (!d || d->value() < 0 || static_cast<std::size_t>(d->value()) >= d->options.size()) return {};
    return d->options[static_cast<std::size_t>(d->value())];
}

void ErrorAlert(const std::string& message) { feedback::Alert("Error", message, sl::Color::Red(), true); }

// A request that could not reach the server failed for want of a connection, whatever the
// device says about its network.
bool Unreachable(const hosted::TaskBase& task) {
    return task.isFailed() && task.error().code == hosted::errors::kNetworkError;
}

// A request that did not reach the server, on a device that has a network: the server is down or
// its address is wrong, which is what the user can act on.
std::string ServerUnreachable() {
    const std::string& url = hosted::HostedServices::Shared().config().baseUrl;
    return "Cannot reach the Starlume server at " + (url.empty() ? std::string("(none set)") : url) +
           ". Check that it is running and try again";
}

// What a failed sign-in says: the server's reason in words, with what to do.
std::string SignInFailure(const std::string& code) {
    if (code == "INVALID_PASSWORD" || code == "MISSING_PASSWORD") return "Wrong e-mail or password";
    if (code == "EMAIL_NOT_FOUND") return "No account uses this e-mail address. Check it, or create an account";
    if (code == "INVALID_EMAIL" || code == "MISSING_EMAIL") return "Invalid e-mail format";
    if (code == "TOO_MANY_ATTEMPTS_TRY_LATER") return "Too many tries. Wait a few minutes, then sign in again";
    return "Failed to sign in";
}

void LogFailure(const char* what, const hosted::TaskBase& task) {
    sl::log::Info("account: {} {}: {} {}", what, task.isCancelled() ? "cancelled" : "failed", task.error().code,
                  task.error().message);
}

void ToggleAccountSubpanel() {
    if (MainMenuPanel* panel = MainMenuPanel::instance()) panel->ToggleAccountSubpanel();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sign-up
// ---------------------------------------------------------------------------------------------

void AccountManager::CreateNewUserVerify() {
    if (!feedback::NetworkReachable()) return ErrorAlert(kNoConnection);
    if (!MatchesEmailPattern(TextOf(emailFieldCreate))) return ErrorAlert("Invalid e-mail format");
    if (!isPasswordValid) return ErrorAlert("Invalid password");
    if (TextOf(passwordFieldCreate) != TextOf(passwordFieldConfirm)) {
        feedback::Spinner(false);
        return ErrorAlert("password and confirm password didn't match");
    }
    feedback::Alert("", "Verifying if email is already registered...", sl::Color::Yellow(), false);
    StartRoutine("IEVerifyEmail", IEVerifyEmail());
}

sl::Routine AccountManager::IEVerifyEmail() {
    if (!feedback::NetworkReachable()) {
        ErrorAlert("No internet connection");
        co_return;
    }
    feedback::Spinner(true);
    auto lookup = Lookup().SearchEmails(appCode, TextOf(emailFieldCreate));
    co_await sl::WaitFor(lookup);
    const std::string reply = lookup->isCompleted() ? Trimmed(lookup->result()) : std::string();
    if (reply == "Create new account") {
        feedback::Alert("", "Registering account...", sl::Color::Yellow(), false);
        StartRoutine("IECreateNewUser", IECreateNewUser());
        co_return;
    }
    feedback::Spinner(false);
    if (reply == "Email already registered") {
        ErrorAlert("Email already registered. Use a different email");
    } else if (Unreachable(*lookup)) {
        ErrorAlert(ServerUnreachable());
    } else {
        if (!lookup->isCompleted()) LogFailure("e-mail lookup", *lookup);
        else sl::log::Info("account: the e-mail lookup answered \"{}\"", reply);
        ErrorAlert("Error");
    }
}

sl::Routine AccountManager::IECreateNewUser() {
    co_await sl::NextFrame();
    if (!feedback::NetworkReachable()) {
        ErrorAlert(kNoConnection);
        co_return;
    }
    feedback::Spinner(true);
    auto create = hosted::HostedServices::Shared().auth().CreateUserWithEmailAndPassword(TextOf(emailFieldCreate),
                                                                                         TextOf(passwordFieldCreate));
    co_await sl::WaitFor(create);
    if (!create->isCompleted()) {
        feedback::Spinner(false);
        LogFailure("account creation", *create);
        if (create->isCancelled()) ErrorAlert("Account creation cancelled");
        else if (Unreachable(*create)) ErrorAlert(ServerUnreachable());
        else ErrorAlert("Failed to create account");
        co_return;
    }
    feedback::Spinner(false);
    const hosted::AuthUser created = create->result();
    const std::string fullName = ChosenEntry(cityDropdown);
    co_await sl::WaitUntil([] { return DatabaseManager::instance() != nullptr; });
    sl::Ref<AccountManager> self = this;
    DatabaseManager::instance()->WriteNewUser(created.uid, created.email, fullName, [self] {
        if (AccountManager* m = self.get()) m->SendVerificationEmail();
    });
}

void AccountManager::SendVerificationEmail() {
    feedback::Spinner(false);
    feedback::Alert("", "Account registration successful", sl::Color::Green(), true);
    OnToggleSupportPanel();
    ToggleAccountSubpanel();
}

// ---------------------------------------------------------------------------------------------
// Sign-in, reset, sign-out
// ---------------------------------------------------------------------------------------------

void AccountManager::SignInUser() {
    if (!feedback::NetworkReachable()) return ErrorAlert(kNoConnection);
    StartRoutine("IESignInUser", IESignInUser());
}

sl::Routine AccountManager::IESignInUser() {
    feedback::Spinner(true);
    feedback::Alert("", "Signing in...", sl::Color::Yellow(), false);
    auto signIn = hosted::HostedServices::Shared().auth().SignInWithEmailAndPassword(TextOf(emailFieldLogin),
                                                                                     TextOf(passwordFieldLogin));
    co_await sl::WaitFor(signIn);
    feedback::Spinner(false);
    if (signIn->isCancelled()) {
        ErrorAlert("Sign in Canceled");
        co_return;
    }
    if (signIn->isFailed()) {
        LogFailure("sign-in", *signIn);
        if (Unreachable(*signIn)) ErrorAlert(ServerUnreachable());
        else
            feedback::Alert("Error", SignInFailure(signIn->error().code), sl::Color::Red(), "RETRY",
                            sl::Color::Orange());
        co_return;
    }
    user = signIn->result();
    hosted::HostedServices::Shared().database().Reference("users").Child(user->uid).Child("email").SetValue(
        user->email);
    ToggleAccountSubpanel();
    feedback::Alert("", "Sign in successful", sl::Color::Green(), true);
}

void AccountManager::ResetEmailPassword() {
    if (!feedback::NetworkReachable()) return ErrorAlert(kNoConnection);
    StartRoutine("IEResetPassword", IEResetPassword());
}

sl::Routine AccountManager::IEResetPassword() {
    feedback::Spinner(true);
    feedback::Alert("", "Sending...", sl::Color::Yellow(), false);
    auto reset = hosted::HostedServices::Shared().auth().SendPasswordResetEmail(TextOf(resetEmailField));
    co_await sl::WaitFor(reset);
    if (reset->isCancelled()) {
        feedback::Alert("", "Cancelled", sl::Color::Red(), true);
    } else if (reset->isFailed()) {
        LogFailure("password reset", *reset);
        if (Unreachable(*reset)) ErrorAlert(ServerUnreachable());
        else if (reset->error().code == "EMAIL_NOT_FOUND")
            ErrorAlert("No account uses this e-mail address. Check it, or create an account");
        else ErrorAlert("Error");
    } else {
        feedback::Alert("", "Email sent", sl::Color::Green(), true);
    }
    feedback::Spinner(false);
}

// The reset mail carries a one-time code; with it and a new password (held to the same rules as
// at sign-up) the account is the user's again, and the sign-in form is filled for them.
void AccountManager::ConfirmPasswordReset() {
    if (!feedback::NetworkReachable()) return ErrorAlert(kNoConnection);
    if (TextOf(resetCodeField).empty()) return ErrorAlert("Enter the reset code from the e-mail");
    if (!CheckPassword(TextOf(resetNewPasswordField)).all()) return ErrorAlert("Invalid password");
    StartRoutine("IEConfirmPasswordReset", IEConfirmPasswordReset());
}

sl::Routine AccountManager::IEConfirmPasswordReset() {
    feedback::Spinner(true);
    feedback::Alert("", "Setting the new password...", sl::Color::Yellow(), false);
    auto reset = hosted::HostedServices::Shared().auth().ConfirmPasswordReset(TextOf(resetCodeField),
                                                                              TextOf(resetNewPasswordField));
    co_await sl::WaitFor(reset);
    feedback::Spinner(false);
    if (reset->isCancelled()) {
        feedback::Alert("", "Cancelled", sl::Color::Red(), true);
        co_return;
    }
    if (reset->isFailed()) {
        LogFailure("new password", *reset);
        const std::string& code = reset->error().code;
        if (Unreachable(*reset)) ErrorAlert(ServerUnreachable());
        else if (code == "INVALID_OOB_CODE" || code == "MISSING_OOB_CODE")
            ErrorAlert("The reset code is wrong, used or expired");
        else ErrorAlert("Error");
        co_return;
    }
    for (const auto* field : {&resetCodeField, &resetNewPasswordField})
        if (sl::InputField* f = field->get()) f->SetText("");
    if (sl::InputField* login = emailFieldLogin.get(); login && !TextOf(resetEmailField).empty())
        login->SetText(TextOf(resetEmailField));
    OpenSignIn();
    feedback::Alert("", "Password changed. Sign in with your new password", sl::Color::Green(), true);
}

void AccountManager::SignOutUser() { hosted::HostedServices::Shared().auth().SignOut(); }

void AccountManager::PleaseCheckEmail() {
    sl::Ref<AccountManager> self = this;
    if (AlertBox* box = AlertBox::Instance())
        box->OpenAlertBox("", "Verification message sent to your email address. Validate email before signing in", true,
                          sl::Color::Yellow(), [self] {
                              if (AccountManager* m = self.get()) m->OpenSignIn();
                          });
    hosted::HostedServices::Shared().auth().SignOut();
}

} // namespace starlume::Korvin
