#pragma once
// Text entry. A click focuses the field; typed text, Backspace and Return reach the focused field.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace sl {

enum class ContentType { Standard, EmailAddress, Password, IntegerNumber, Name };

class InputField : public Selectable, public IPointerClickHandler {
    SL_COMPONENT(InputField, Selectable)
public:
    int characterLimit = 0; // 0 = no limit
    ContentType contentType = ContentType::Standard;
    Ref<GameObject> textComponent; // object with the Text that shows the value
    Ref<GameObject> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // What the shown text reads (bullets for passwords).
    std::string displayText() const;

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void Apply(std::string t, bool notify);
    std::string text_;
    bool focused_ = false;
};

// An input field with auto-completion: typing filters the available options; choosing one fills
// the field.
class AutoCompleteComboBox : public Behaviour {
    SL_COMPONENT(AutoCompleteComboBox, Behaviour)
public:
    Ref<InputField> input;
    std::vector<std::string> availableOptions;
    int itemsToDisplay = 5;
    Event<const std::string&> onItemSelected;

    // Options that contain the typed text, case-insensitively, in order.
    std::vector<std::string> FilteredOptions() const;
    void SelectItem(const std::string& item);
    const std::string& text() const;
    void SetAvailableOptions(std::vector<std::string> options) { availableOptions = std::move(options); }
    void Inspect(Inspector& in) override;
};

} // namespace sl
