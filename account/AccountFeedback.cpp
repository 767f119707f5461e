#include "account/AccountFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "shell/AlertBox.h"
#include "shell/LoadingIcon.h"

namespace starlume::Korvin::feedback {

void Alert(const std::string& header, const std::string& message, sl::Color colour, bool button) {
    if (AlertBox* box = AlertBox::Instance()) box->OpenAlertBox(header, message, button, colour);
    else sl::log::Warn("account: no alert box for \"{}\"", message);
}

void Alert(const std::string& header, const std::string& message, sl::Color colour, const std::string& confirm,
           sl::Color buttonColour) {
    if (AlertBox* box = AlertBox::Instance()) box->OpenAlertBox(header, message, true, colour, confirm, buttonColour);
    else sl::log::Warn("account: no alert box for \"{}\"", message);
}

void Spinner(bool shown) {
    if (LoadingIcon* icon = LoadingIcon::instance()) icon->gameObject()->SetActive(shown);
}

void HideAlert() {
    if (AlertBox* box = AlertBox::Instance()) box->gameObject()->SetActive(false);
}

bool NetworkReachable() { return sl::Device::Shared().network.isReachable(); }

} // namespace starlume::Korvin::feedback
