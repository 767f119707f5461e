// The account flows through the menu scene against a real server on loopback: the live form
// checks, sign-up with every refusal, sign-in, password reset and sign-out, each ending with its
// alert, and the no-network cases (the device offline, and the server stopped).
#include <filesystem>
#include <fstream>
#include <functional>

#include "AccountFixture.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "platform/hosted/HostedServices.h"
#include "shell/MainMenuPanel.h"

namespace accounttest {
namespace {

using starlume::MainMenuPanel;
using starlume::hosted::HostedServices;
using starlume::hosted::testing::LiveServer;
using starlume::hosted::testing::ScratchFolder;
using starlume::hosted::testing::StepUntil;

sl::Color ButtonColour(const sl::Ref<sl::Button>& button) {
    return static_cast<sl::Image*>(button->targetGraphic.get())->color;
}

class AccountForms : public AccountTest {};
class SignUp : public AccountTest {};
class SignIn : public AccountTest {};

TEST_F(AccountForms, ButtonsTurnGreenOnlyWhenTheFormCanBeSent) {
    EXPECT_FALSE(account().loginButton->interactable);
    EXPECT_EQ(ButtonColour(account().loginButton), sl::Color::White());
    struct Case {
        const char* email;
        const char* password;
        bool ready;
    };
    for (const Case& c : {Case{"ann@example.com", "x", true}, Case{"ann@example.com", "", false},
                          Case{"ann@example", "Secret123", false}, Case{"ann@example.org", "Secret123", true}}) {
        FillSignIn(c.email, c.password);
        EXPECT_EQ(account().loginButton->interactable, c.ready) << c.email << " / " << c.password;
        EXPECT_EQ(ButtonColour(account().loginButton), c.ready ? sl::Color::Green() : sl::Color::White()) << c.email;
    }

    FillSignUp("ann@example.com", "abcdefg1", "");
    EXPECT_FALSE(account().isPasswordValid);
    EXPECT_TRUE(Shown(account().passwordCondition1));
    EXPECT_FALSE(Shown(account().passwordCondition2)) << "only the capital-letter rule fails";
    EXPECT_TRUE(Shown(account().passwordCondition3));
    EXPECT_EQ(account().passConText1->color, sl::Color::Cyan());
    EXPECT_EQ(account().passConText2->color, sl::Color::Red());
    EXPECT_FALSE(account().accountRegisterButton->interactable);
    Type(account().passwordFieldCreate, "Abcdefg1");
    EXPECT_TRUE(account().isPasswordValid);
    EXPECT_TRUE(account().accountRegisterButton->interactable);
    EXPECT_EQ(ButtonColour(account().accountRegisterButton), sl::Color::Green());
    Type(account().emailFieldCreate, "ann@example.c");
    EXPECT_FALSE(account().accountRegisterButton->interactable);

    // Leaving the address field with something that cannot be an address says so.
    account().emailFieldCreate->onEndEdit.Raise("ann@example.c");
    EXPECT_EQ(alert().message, "INVALID E-MAIL FORMAT");
}

TEST_F(AccountForms, CountryChoiceFillsTheCityList) {
    OpenCreatePanel();
    EXPECT_GE(account().countriesList.size(), 60u);
    EXPECT_EQ(account().countryDropdown->options, account().countriesList);
    EXPECT_FALSE(account().citiesList.empty());
    EXPECT_EQ(account().cityDropdown->options, account().citiesList);
    const auto india = std::find(account().countriesList.begin(), account().countriesList.end(), "India");
    ASSERT_NE(india, account().countriesList.end());
    account().countryDropdown->Choose(static_cast<int>(india - account().countriesList.begin()));
    EXPECT_EQ(account().cityDropdown->options.front(), "New Delhi");
    EXPECT_EQ(account().cityDropdown->value(), 0);
}

TEST_F(SignUp, CreatesTheAccountWritesItsRecordAndSignsIn) {
    OpenCreatePanel();
    const auto japan = std::find(account().countriesList.begin(), account().countriesList.end(), "Japan");
    ASSERT_NE(japan, account().countriesList.end());
    account().countryDropdown->Choose(static_cast<int>(japan - account().countriesList.begin()));
    account().cityDropdown->Choose(1);
    const std::string city = account().cityDropdown->options[1];
    FillSignUp("Cy.Lee@example.com", "Stars2026", "Stars2026");
    Press(account().accountRegisterButton);
    ASSERT_TRUE(WaitForAlert("Account registration successful")) << ::testing::PrintToString(seen);
    for (const char* progress : {"Verifying if email is already registered...", "Registering account..."}) {
        const ShownAlert* shown = SeenAlert(progress);
        ASSERT_NE(shown, nullptr) << progress << " in " << ::testing::PrintToString(seen);
        EXPECT_EQ(shown->header, "") << progress;
        EXPECT_EQ(shown->colour, sl::Color::Yellow()) << progress;
        EXPECT_FALSE(shown->button) << progress << ": nothing to confirm while it runs";
    }
    EXPECT_EQ(seen.front(), "VERIFYING IF EMAIL IS ALREADY REGISTERED...");
    EXPECT_EQ(alert().colour, sl::Color::Green());
    EXPECT_TRUE(alert().button);
    EXPECT_FALSE(Shown(account().createAccountPanel));
    EXPECT_FALSE(MainMenuPanel::instance()->accountSubpanel->activeSelf()) << "the sub-panel folds away";

    ASSERT_TRUE(StepUntil(world, [&] { return !account().userIdTemp.empty(); })) << "the new account stays signed in";
    const std::string uid = account().userIdTemp;
    EXPECT_EQ(HostedServices::Shared().auth().currentUser()->uid, uid);
    EXPECT_EQ(Read("users/" + uid), (nlohmann::json{{"userId", uid},
                                                    {"username", ""},
                                                    {"email", "cy.lee@example.com"},
                                                    {"fullName", city},
                                                    {"profession", ""},
                                                    {"age", 0},
                                                    {"city", ""},
                                                    {"gender", ""}}));
    EXPECT_TRUE(Shown(account().loggedInPanel));
    EXPECT_FALSE(Shown(account().loggedOutPanel));
    EXPECT_EQ(account().loggedInEmailText->text, "cy.lee@example.com");
}

TEST_F(SignUp, RefusalsEndWithTheirAlertAndKeepTheForm) {
    MakeAccount("taken@example.com");
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        const char* confirm;
        const char* message;
        bool offline;
    };
    const Case cases[] = {
        {"no network", "new@example.com", "Stars2026", "Stars2026", "No internet connection detected", true},
        {"address", "new@example", "Stars2026", "Stars2026", "Invalid e-mail format", false},
        {"weak password", "new@example.com", "stars2026", "stars2026", "Invalid password", false},
        {"confirmation", "new@example.com", "Stars2026", "Stars2027", "password and confirm password didn't match",
         false},
        {"address taken", "taken@example.com", "Stars2026", "Stars2026",
         "Email already registered. Use a different email", false},
    };
    for (const Case& c : cases) {
        sl::Device::Shared().network.SetOverride(c.offline ? std::optional(sl::NetworkReachability::NotReachable)
                                                           : std::nullopt);
        FillSignUp(c.email, c.password, c.confirm);
        seen.clear();
        Press(account().accountRegisterButton);
        ASSERT_TRUE(WaitForAlert(c.message)) << c.what << ": " << ::testing::PrintToString(seen);
        EXPECT_EQ(alert().header, "ERROR") << c.what;
        EXPECT_EQ(alert().colour, sl::Color::Red()) << c.what;
        EXPECT_TRUE(alert().button) << c.what;
        EXPECT_EQ(account().emailFieldCreate->text(), c.email) << c.what << ": the form keeps its input";
        EXPECT_FALSE(HostedServices::Shared().auth().isSignedIn()) << c.what;
        ConfirmAlert();
    }
    sl::Device::Shared().network.SetOverride(std::nullopt);
}

// What a flow says when the device has a network but the server does not answer.
std::string ServerDown() {
    return "Cannot reach the Starlume server at " + HostedServices::Shared().config().baseUrl +
           ". Check that it is running and try again";
}

TEST_F(SignUp, StoppedServerIsReportedWithItsAddress) {
    server->Stop();
    FillSignUp("new@example.com", "Stars2026", "Stars2026");
    Press(account().accountRegisterButton);
    ASSERT_TRUE(WaitForAlert(ServerDown())) << ::testing::PrintToString(seen);
    EXPECT_EQ(alert().header, "ERROR");
    EXPECT_TRUE(alert().button);
    EXPECT_FALSE(spinnerShown()) << "the spinner stops with the flow";
}

TEST_F(SignUp, AFailedRecordWriteIsReportedAndLeavesTheAccountWithoutARecord) {
    // Rules that keep users from writing their own record.
    const auto rules = server->options().dataFolder / "rules.json";
    std::ofstream(rules.string() + ".new") << R"({"rules": {"users/$uid": {"read": "owner", "write": "admin"}}})";
    std::filesystem::rename(rules.string() + ".new", rules);
    StepUntil(
        world, [] { return false; }, std::chrono::milliseconds(300));

    OpenCreatePanel();
    FillSignUp("cy@example.com", "Stars2026", "Stars2026");
    Press(account().accountRegisterButton);
    ASSERT_TRUE(WaitForAlert("Failed to create new account")) << ::testing::PrintToString(seen);
    EXPECT_EQ(alert().header, "ERROR");
    EXPECT_FALSE(spinnerShown());
    EXPECT_TRUE(Shown(account().createAccountPanel)) << "no success: the form stays";
    auto again = client->auth().SignInWithEmailAndPassword("cy@example.com", "Stars2026");
    EXPECT_EQ(Outcome(again), "completed") << "the account itself was created";
}

TEST_F(SignUp, ALookupServerThatMissesATakenAddressEndsInAFailedCreation) {
    // The edition's own lookup server knows nothing of the accounts here.
    ScratchFolder lookupFolder;
    LiveServer lookup(starlume::hosted::testing::FastServerOptions(lookupFolder.path()));
    MakeAccount("taken@example.com");
    auto& settings = sl::Settings::Shared();
    settings.SetString("emailLookupUrlSolarSystem", lookup.url());
    struct Restore {
        ~Restore() { sl::Settings::Shared().DeleteKey("emailLookupUrlSolarSystem"); }
    } restore;
    world.scenes().UnloadAll();
    ASSERT_TRUE(world.scenes().LoadScene("Main Menu", sl::LoadSceneMode::Additive));
    ASSERT_TRUE(StepUntil(world, [&] { return AccountManager::instance() && !account().countriesList.empty(); }));
    EXPECT_EQ(account().emailVerificationAddress, lookup.url() + "/searchEmails?app=rinz");

    OpenCreatePanel();
    FillSignUp("taken@example.com", "Stars2026", "Stars2026");
    Press(account().accountRegisterButton);
    ASSERT_TRUE(WaitForAlert("Failed to create account")) << ::testing::PrintToString(seen);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "REGISTERING ACCOUNT..."), seen.end());
    EXPECT_EQ(alert().header, "ERROR");
    EXPECT_FALSE(HostedServices::Shared().auth().isSignedIn());
}

TEST_F(SignIn, WrongThenRightPasswordAndSignOut) {
    const auto ann = MakeAccount("ann@example.com");
    OpenSignInPanel();

    FillSignIn("nobody@example.com", "Wrong123");
    Press(account().loginButton);
    ASSERT_TRUE(WaitForAlert("No account uses this e-mail address. Check it, or create an account"))
        << ::testing::PrintToString(seen);
    ConfirmAlert();
    seen.clear();
    seenAlerts.clear();

    FillSignIn("ann@example.com", "Wrong123");
    Press(account().loginButton);
    ASSERT_TRUE(WaitForAlert("Wrong e-mail or password")) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.front(), "SIGNING IN...");
    EXPECT_EQ(seenAlerts.front().colour, sl::Color::Yellow());
    EXPECT_FALSE(seenAlerts.front().button);
    EXPECT_EQ(alert().header, "ERROR");
    EXPECT_EQ(alert().confirm, "RETRY");
    EXPECT_EQ(alert().buttonColour, sl::Color::Orange());
    EXPECT_TRUE(Shown(account().signInAccountPanel)) << "the form stays open for another try";
    ConfirmAlert();

    FillSignIn("ann@example.com", "Secret123");
    Press(account().loginButton);
    ASSERT_TRUE(WaitForAlert("Sign in successful"));
    EXPECT_EQ(alert().colour, sl::Color::Green());
    EXPECT_FALSE(MainMenuPanel::instance()->accountSubpanel->activeSelf());
    ASSERT_TRUE(StepUntil(world, [&] { return account().userIdTemp == ann.uid; }));
    EXPECT_TRUE(Shown(account().loggedInIcon));
    EXPECT_FALSE(Shown(account().loggedOutIcon));
    EXPECT_FALSE(account().signInNotif->activeSelf());
    EXPECT_TRUE(StepUntil(world, [&] { return Read("users/" + ann.uid + "/email") == "ann@example.com"; }))
        << "each sign-in records the address";

    Press(Find("ShellCanvas/SidePanel/AccountSection/AccountMain/LoggedInPanel/SignOutButton")
              ->GetComponent<sl::Button>());
    EXPECT_FALSE(HostedServices::Shared().auth().isSignedIn());
    EXPECT_TRUE(account().userIdTemp.empty());
    EXPECT_TRUE(Shown(account().loggedOutPanel));
    EXPECT_TRUE(account().signInNotif->activeSelf());
    EXPECT_TRUE(Shown(account().loggedOutIcon));
}

TEST_F(SignIn, NoNetworkAndStoppedServer) {
    MakeAccount("ann@example.com");
    FillSignIn("ann@example.com", "Secret123");
    sl::Device::Shared().network.SetOverride(sl::NetworkReachability::NotReachable);
    Press(account().loginButton);
    EXPECT_EQ(alert().message, "NO INTERNET CONNECTION DETECTED") << "nothing is sent";
    EXPECT_EQ(alert().header, "ERROR");
    sl::Device::Shared().network.SetOverride(std::nullopt);

    server->Stop();
    seen.clear();
    Press(account().loginButton);
    ASSERT_TRUE(WaitForAlert(ServerDown())) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.front(), "SIGNING IN...");
    EXPECT_FALSE(HostedServices::Shared().auth().isSignedIn());
}

TEST_F(SignIn, PasswordResetMailsACodeThatSetsANewPassword) {
    MakeAccount("ann@example.com");
    account().OpenResetPassword();
    EXPECT_TRUE(account().ResetPasswordPanel->activeSelf());
    EXPECT_FALSE(account().signInAccountPanel->activeSelf());
    struct Case {
        const char* email;
        const char* header;
        const char* message;
        sl::Color colour;
    };
    for (const Case& c :
         {Case{"ann@example.com", "", "Email sent", sl::Color::Green()},
          Case{"nobody@example.com", "ERROR", "No account uses this e-mail address. Check it, or create an account",
               sl::Color::Red()}}) {
        Type(account().resetEmailField, c.email);
        seen.clear();
        account().ResetEmailPassword();
        ASSERT_TRUE(WaitForAlert(c.message)) << c.email << ": " << ::testing::PrintToString(seen);
        EXPECT_EQ(seen.front(), "SENDING...");
        EXPECT_EQ(alert().header, c.header) << c.email;
        EXPECT_EQ(alert().colour, c.colour) << c.email;
        ConfirmAlert();
    }
    const std::string code = server->LatestResetCode();
    ASSERT_FALSE(code.empty()) << "the reset mail reached the outbox";

    // The mailed code with a new password gives the account back.
    struct Attempt {
        std::string code, password, message;
    };
    for (const Attempt& a :
         {Attempt{code, "weak", "Invalid password"}, Attempt{"", "Nebula2027", "Enter the reset code from the e-mail"},
          Attempt{"not-the-code", "Nebula2027", "The reset code is wrong, used or expired"},
          Attempt{code, "Nebula2027", "Password changed. Sign in with your new password"}}) {
        Type(account().resetEmailField, "ann@example.com");
        Type(account().resetCodeField, a.code);
        Type(account().resetNewPasswordField, a.password);
        seen.clear();
        Press(Find("ShellCanvas/SidePanel/AccountSubpanel/ResetPasswordPanel/SetPasswordButton")
                  ->GetComponent<sl::Button>());
        ASSERT_TRUE(WaitForAlert(a.message)) << a.message << ": " << ::testing::PrintToString(seen);
        ConfirmAlert();
    }
    EXPECT_TRUE(account().signInAccountPanel->activeSelf());
    EXPECT_EQ(account().emailFieldLogin->text(), "ann@example.com") << "the sign-in form is filled in";
    EXPECT_TRUE(account().resetCodeField->text().empty());
    Type(account().passwordFieldLogin, "Nebula2027");
    account().SignInUser();
    ASSERT_TRUE(WaitForAlert("Sign in successful"));
    account().SignOutUser();
    account().OpenResetPassword();

    server->Stop();
    account().ResetEmailPassword();
    ASSERT_TRUE(WaitForAlert(ServerDown()));
}

TEST_F(SignIn, RequestsCancelledByTheServicesGoingAwayEndWithTheirAlert) {
    MakeAccount("ann@example.com");
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* message;
    };
    const Case cases[] = {
        {"sign-in",
         [&] {
             FillSignIn("ann@example.com", "Secret123");
             account().SignInUser();
         },
         "Sign in Canceled"},
        {"reset mail",
         [&] {
             Type(account().resetEmailField, "ann@example.com");
             account().ResetEmailPassword();
         },
         "Cancelled"},
    };
    for (const Case& c : cases) {
        c.start();
        // The services are replaced (another server chosen, say) while the request runs.
        HostedServices::Install(starlume::hosted::HostedConfig{server->url()});
        seen.clear();
        ASSERT_TRUE(WaitForAlert(c.message)) << c.what << ": " << ::testing::PrintToString(seen);
        EXPECT_EQ(alert().colour, sl::Color::Red()) << c.what;
        EXPECT_FALSE(spinnerShown()) << c.what;
        ConfirmAlert();
    }
}

TEST_F(SignIn, PleaseCheckEmailSignsOutAndLeadsToSignIn) {
    MakeAccount("ann@example.com");
    FillSignIn("ann@example.com", "Secret123");
    account().SignInUser();
    ASSERT_TRUE(WaitForAlert("Sign in successful"));
    account().OpenCreate();
    account().PleaseCheckEmail();
    EXPECT_EQ(alert().message, "VERIFICATION MESSAGE SENT TO YOUR EMAIL ADDRESS. VALIDATE EMAIL BEFORE SIGNING IN");
    EXPECT_EQ(alert().colour, sl::Color::Yellow());
    EXPECT_FALSE(HostedServices::Shared().auth().isSignedIn());
    ConfirmAlert();
    EXPECT_TRUE(account().signInAccountPanel->activeSelf());
    EXPECT_FALSE(account().createAccountPanel->activeSelf());
}

} // namespace
} // namespace accounttest
