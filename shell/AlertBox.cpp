#include "shell/AlertBox.h"

#include <cctype>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "shell/LoadingIcon.h"

namespace starlume::Korvin {
namespace {

AlertBox*& Slot() { return sl::WorldLocal<AlertBox, AlertBox*>(); }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

constexpr const char* kDefaultConfirm = "Confirm";

std::vector<std::string>& PendingErrors() {
    return sl::WorldLocal<struct PendingAlertErrors, std::vector<std::string>>();
}

} // namespace

AlertBox* AlertBox::Instance() { return Slot(); }

void AlertBox::ShowErrorWhenReady(const std::string& message) {
    if (AlertBox* box = Slot()) box->OpenAlertBox("Error", message, true, sl::Color::Red());
    else PendingErrors().push_back(message);
}

void AlertBox::Awake() {
    if (Slot()) return;
    Slot() = this;
    if (sl::GameObject* window = mainWindow.get()) window->transform()->SetLocalScale({0, 0, 0});
    gameObject()->SetActive(false);
    if (!PendingErrors().empty()) {
        std::string message;
        for (const std::string& m : PendingErrors()) message += (message.empty() ? "" : " ") + m;
        PendingErrors().clear();
        OpenAlertBox("Error", message, true, sl::Color::Red());
    }
}

void AlertBox::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void AlertBox::OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                            sl::Color headerColor) {
    currentCallback = nullptr;
    Open(header, message, isButtonVisisble, headerColor, kDefaultConfirm, sl::Color::Cyan());
}

void AlertBox::OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                            sl::Color headerColor, std::function<void()> callback) {
    currentCallback = std::move(callback);
    Open(header, message, isButtonVisisble, headerColor, kDefaultConfirm, sl::Color::Cyan());
}

void AlertBox::OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                            sl::Color headerColor, std::function<void()> callback, const std::string& newConfirmText) {
    currentCallback = std::move(callback);
    Open(header, message, isButtonVisisble, headerColor, newConfirmText, sl::Color::Cyan());
}

void AlertBox::OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                            sl::Color headerColor, const std::string& newConfirmText) {
    currentCallback = nullptr;
    Open(header, message, isButtonVisisble, headerColor, newConfirmText, sl::Color::Cyan());
}

void AlertBox::OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                            sl::Color headerColor, const std::string& newConfirmText, sl::Color buttonColor) {
    currentCallback = nullptr;
    Open(header, message, isButtonVisisble, headerColor, newConfirmText, buttonColor);
}

void AlertBox::Open(const std::string& header, const std::string& message, bool buttonVisible, sl::Color headerColor,
                    const std::string& confirm, sl::Color buttonColor) {
    if (sl::GameObject* button = confirmButton.get()) {
        if (auto* image = button->GetComponent<sl::Image>()) image->color = buttonColor;
        button->SetActive(buttonVisible);
    }
    if (sl::Text* t = confirmText.get()) t->text = confirm;
    if (sl::Image* image = headerImage.get()) image->color = headerColor;
    if (sl::Text* t = headerText.get()) {
        t->color = headerColor;
        t->text = Upper(header);
    }
    if (sl::Text* t = messageText.get()) t->text = Upper(message);
    PopUp();
}

void AlertBox::PopWindow() {
    if (sl::GameObject* window = mainWindow.get()) {
        sl::Transform* t = window->transform();
        sl::tween::Kill(t);
        t->SetLocalScale({0.7f, 0.7f, 0.7f});
        sl::tween::Scale(t, 1.f, 0.5f)->SetEase(sl::Ease::OutBounce);
    }
}

void AlertBox::PopUp() {
    gameObject()->SetActive(true);
    PopWindow();
}

void AlertBox::OnConfirm() {
    if (LoadingIcon* icon = LoadingIcon::instance()) icon->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    if (sl::GameObject* window = mainWindow.get()) {
        sl::tween::Kill(window->transform());
        sl::tween::Scale(window->transform(), 0.f, 0.2f);
    }
    // A copy runs, so a callback that opens the box again may replace its own slot.
    if (auto callback = currentCallback) callback();
}

void AlertBox::OpenDropDownAlert() {
    gameObject()->SetActive(true);
    if (sl::GameObject* drop = dropDownAlertbox.get()) drop->SetActive(true);
    PopWindow();
}

void AlertBox::CloseDropdownAlert() {
    gameObject()->SetActive(false);
    if (sl::GameObject* drop = dropDownAlertbox.get()) drop->SetActive(false);
}

bool AlertBox::isOpen() const { return gameObject()->activeSelf(); }

void AlertBox::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    const bool hasCallback = static_cast<bool>(currentCallback);
    SL_FIELDS(in, mainWindow, headerText, messageText, confirmText, confirmButton, dropDownAlertbox, headerImage,
              hasCallback);
}

} // namespace starlume::Korvin
