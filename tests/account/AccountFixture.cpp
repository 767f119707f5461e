#include "AccountFixture.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/services/Folders.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "platform/hosted/HostedServices.h"
#include "scenes/SceneRegistry.h"
#include "server/AdminCommands.h"
#include "shell/AlertBox.h"
#include "shell/LoadingIcon.h"
#include "shell/MainMenuPanel.h"

namespace accounttest {
namespace {
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
} // namespace

using starlume::hosted::HostedServices;
using starlume::hosted::testing::Await;
using starlume::hosted::testing::StepUntil;

void AccountTest::SetUp() {
    HostedTest::SetUp();
    const auto appData = clientFolder.path() / "app";
    std::filesystem::create_directories(appData);
    sl::Folders::SetDataFolder(appData);
    HostedServices::Install(starlume::hosted::HostedConfig{server->url()});
    starlume::RegisterScenes(world.scenes());
    ASSERT_TRUE(world.scenes().LoadScene("Main Menu", sl::LoadSceneMode::Additive));
    ASSERT_TRUE(StepUntil(world, [&] { return world.scenes().IsLoaded("Combined AR Scene"); }))
        << "the first report of the signed-in state brings the card scene up";
    ASSERT_NE(AccountManager::instance(), nullptr);
    ASSERT_TRUE(StepUntil(world, [&] { return !account().countriesList.empty(); }));
}

void AccountTest::TearDown() {
    world.scenes().UnloadAll();
    HostedServices::Uninstall();
    sl::Folders::SetDataFolder({});
    HostedTest::TearDown();
}

starlume::Korvin::AlertBox& AccountTest::alertBox() const { return *starlume::Korvin::AlertBox::Instance(); }

ShownAlert AccountTest::alert() const {
    const auto& box = alertBox();
    ShownAlert shown;
    shown.header = box.headerText->text;
    shown.message = box.messageText->text;
    shown.colour = box.headerImage->color;
    shown.button = box.confirmButton->activeSelf();
    shown.confirm = box.confirmText->text;
    shown.buttonColour = box.confirmButton->GetComponent<sl::Image>()->color;
    return shown;
}

bool AccountTest::alertOpen() const { return alertBox().isOpen(); }

bool AccountTest::WaitForAlert(const std::string& message) {
    const std::string wanted = Upper(message);
    return StepUntil(world, [&] {
        const std::string now = alertOpen() ? alert().message : std::string();
        if (!now.empty() && (seen.empty() || seen.back() != now)) {
            seen.push_back(now);
            seenAlerts.push_back(alert());
        }
        return now == wanted;
    });
}

const ShownAlert* AccountTest::SeenAlert(const std::string& message) const {
    const std::string wanted = Upper(message);
    for (const ShownAlert& a : seenAlerts)
        if (a.message == wanted) return &a;
    return nullptr;
}

void AccountTest::ConfirmAlert() { alertBox().OnConfirm(); }

bool AccountTest::spinnerShown() const {
    const auto* icon = starlume::Korvin::LoadingIcon::instance();
    return icon && icon->gameObject()->activeSelf();
}

void AccountTest::Type(const sl::Ref<sl::InputField>& field, const std::string& text) { field->SetText(text); }

void AccountTest::Press(const sl::Ref<sl::Button>& button) { button->onClick.Raise(); }

bool AccountTest::Shown(const sl::Ref<sl::GameObject>& go) { return go.get() && go->activeSelf(); }

namespace {
void UnfoldSubpanel() {
    auto* panel = starlume::MainMenuPanel::instance();
    if (!panel->accountSubpanel->activeSelf()) panel->ToggleAccountSubpanel();
}
} // namespace

void AccountTest::OpenCreatePanel() {
    UnfoldSubpanel();
    account().OpenCreate();
}

void AccountTest::OpenSignInPanel() {
    UnfoldSubpanel();
    account().OpenSignIn();
}

sl::GameObject* AccountTest::Find(const std::string& path) {
    return world.scenes().GetSceneByName("Main Menu")->Find(path);
}

void AccountTest::FillSignUp(const std::string& email, const std::string& password, const std::string& confirm) {
    Type(account().emailFieldCreate, email);
    Type(account().passwordFieldCreate, password);
    Type(account().passwordFieldConfirm, confirm);
}

void AccountTest::FillSignIn(const std::string& email, const std::string& password) {
    Type(account().emailFieldLogin, email);
    Type(account().passwordFieldLogin, password);
}

starlume::hosted::AuthUser AccountTest::MakeAccount(const std::string& email, const std::string& password) {
    auto made = SignUp(*client, email, password);
    client->auth().SignOut();
    return made;
}

nlohmann::json AccountTest::Read(const std::string& path) {
    auto read = HostedServices::Shared().database().Reference(path).GetValue();
    EXPECT_TRUE(Await(world, read));
    EXPECT_TRUE(read->isCompleted()) << read->error().code;
    return read->isCompleted() ? read->result().value() : nlohmann::json();
}

void AccountTest::Notify(const std::string& user, const std::string& title) {
    std::ostringstream out, err;
    ASSERT_EQ(starlume::server::RunNotify(server->options().dataFolder,
                                          {user, title, "Clear skies tonight", "2026-12-23 20:00"}, out, err),
              0)
        << err.str();
}

} // namespace accounttest
