#pragma once
// The menu chrome's owner: the side panel opened by the burger button, the dimming overlay and
// the unread-notifications badge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sl {
class GameObject;
class Text;
} // namespace sl

namespace starlume::Korvin {

class MainMenu : public sl::Behaviour {
    SL_COMPONENT(MainMenu, sl::Behaviour)
public:
    static MainMenu* instance();
    // Raised with true when the side panel opens and false when it closes: a running quiz game
    // pauses and resumes on it.
    static sl::Event<bool>& GamePauseRequested();
    // Raised with the unread count text; the notifications inbox raises it.
    static sl::Event<std::string>& NotificationCountChanged();

    sl::Ref<sl::GameObject> overlayBG;
    int sidePanelPos = 480;
    sl::Ref<sl::GameObject> notifCircle;
    sl::Ref<sl::GameObject> notifCircleParent;
    sl::Ref<sl::GameObject> sidePanel;
    sl::Ref<sl::GameObject> burgerButton;
    sl::Ref<sl::Text> notifCountText;
    // True while the side panel is closed.
    bool isSidePanelOpen = true;
    // The account's sign-in notice, shrunk away while the panel is open (optional).
    sl::Ref<sl::GameObject> signInNotice;

    void ToggleSidePanel();
    void ToggleSidePanel(const void* ignored);
    void ToggleMenu(sl::GameObject* menuObject);
    void SetNotifCount(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void OpenPanel();
    void ClosePanel();
    sl::Connection countChanges_;
};

} // namespace starlume::Korvin
