/*
 * Keeps a pending action while the download window is open and runs it on confirmation; the first
 * box to wake is the one reached through Instance, and later ones do not replace it.
 */
#include "modules/ExpansionSetAlertBox.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"

namespace starlume::Korvin {
namespace {
ExpansionSetAlertBox*& Slot() { return sl::WorldLocal<ExpansionSetAlertBox, ExpansionSetAlertBox*>(); }
} // namespace

ExpansionSetAlertBox* ExpansionSetAlertBox::Instance() { return Slot(); }

void ExpansionSetAlertBox::Awake() {
    if (!Slot()) Slot() = this;
}

void ExpansionSetAlertBox::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void ExpansionSetAlertBox::OpenDownloadWindow(std::function<void()> callBack, const std::string& message) {
    currentCallback = std::move(callBack);
    // An empty message leaves the text already in the window.
    if (sl::Text* text = messageText.get(); text && !message.empty()) text->text = message;
    if (sl::GameObject* window = downloadWindow.get()) window->SetActive(true);
}

void ExpansionSetAlertBox::OnClickDownload() {
    // The action is taken out and the window closed before it runs, so an action that opens this
    // window again keeps its new callback and the window stays visible.
    auto callback = std::move(currentCallback);
    currentCallback = nullptr;
    OnCloseDownload();
    if (callback) callback();
}

void ExpansionSetAlertBox::OnCloseDownload() {
    if (sl::GameObject* window = downloadWindow.get()) window->SetActive(false);
}

bool ExpansionSetAlertBox::isOpen() const {
    // Without a window assigned the box counts as closed.
    const sl::GameObject* window = downloadWindow.get();
    return window && window->activeSelf();
}

void ExpansionSetAlertBox::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, downloadWindow, messageText);
    in.Value("isOpen", isOpen());
}

} // namespace starlume::Korvin
