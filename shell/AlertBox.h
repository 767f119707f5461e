#pragma once
// The one alert dialog of the application: a header in a colour, a message, an optional confirm
// button and an optional callback run on confirm.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class Text;
class Image;
} // namespace sl

namespace starlume::Korvin {

class AlertBox : public sl::Behaviour {
    SL_COMPONENT(AlertBox, sl::Behaviour)
public:
    // The first alert box created.
    static AlertBox* Instance();
    // Opens an error alert on the current box, or on the next one to wake when there is none
    // (start-up problems found before the menu scene exists).
    static void ShowErrorWhenReady(const std::string& message);

    sl::Ref<sl::GameObject> mainWindow;
    sl::Ref<sl::Text> headerText, messageText, confirmText;
    sl::Ref<sl::GameObject> confirmButton;
    sl::Ref<sl::GameObject> dropDownAlertbox;
    sl::Ref<sl::Image> headerImage;
    std::function<void()> currentCallback;

    void OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                      sl::Color headerColor);
    void OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                      sl::Color headerColor, std::function<void()> callback);
    void OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                      sl::Color headerColor, std::function<void()> callback, const std::string& newConfirmText);
    void OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                      sl::Color headerColor, const std::string& newConfirmText);
    void OpenAlertBox(const std::string& header, const std::string& message, bool isButtonVisisble,
                      sl::Color headerColor, const std::string& newConfirmText, sl::Color buttonColor);

    void PopUp();
    void OnConfirm();
    void OpenDropDownAlert();
    void CloseDropdownAlert();
    // Whether the box is showing.
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Open(const std::string& header, const std::string& message, bool buttonVisible, sl::Color headerColor,
              const std::string& confirm, sl::Color buttonColor);
    void PopWindow();
};

} // namespace starlume::Korvin
