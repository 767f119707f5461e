#pragma once
// The dialog that asks before a pack is downloaded: it shows its download window and keeps the
// action to run on "Download". Confirming runs the action and closes; closing runs nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Text;
} // namespace sl

namespace starlume::Korvin {

class ExpansionSetAlertBox : public sl::Behaviour {
    SL_COMPONENT(ExpansionSetAlertBox, sl::Behaviour)
public:
    static ExpansionSetAlertBox* Instance();

    sl::Ref<sl::GameObject> downloadWindow;
    sl::Ref<sl::Text> messageText; // what is about to be downloaded
    std::function<void()> currentCallback;

    void OpenDownloadWindow(std::function<void()> callBack, const std::string& message = {});
    void OnClickDownload();
    void OnCloseDownload();
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::Korvin
