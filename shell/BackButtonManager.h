#pragma once
// The back-key stack: Escape presses the most recently shown back button, or, with none, flips
// the quit prompt.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class BackButton;

class BackButtonManager : public sl::Behaviour {
    SL_COMPONENT(BackButtonManager, sl::Behaviour)
public:
    static constexpr const char* kBackKey = "Escape";
    static BackButtonManager* instance();

    // Last in, first out.
    std::vector<sl::Ref<BackButton>> backButtonsQueue;
    sl::Ref<sl::GameObject> quitPopup;

    void Push(BackButton* button);
    bool Contains(const BackButton* button) const;
    BackButton* Top() const;
    void Pop();

    void Back();
    void ShowQuitPopup();
    void QuitApp();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
