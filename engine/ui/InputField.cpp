#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace sl {
namespace {
// Length in code points, so the limit counts characters, not bytes.
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
} // namespace

void InputField::Apply(std::string t, bool notify) {
    if (characterLimit > 0)
        while (Utf8Length(t) > static_cast<std::size_t>(characterLimit)) PopUtf8(t);
    if (t == text_) return;
    text_ = std::move(t);
    if (GameObject* go = textComponent.get())
        if (auto* tx = go->GetComponent<Text>()) tx->text = displayText();
    if (GameObject* ph = placeholder.get()) ph->SetActive(text_.empty());
    if (notify) onValueChanged.Raise(text_);
}

void InputField::SetText(std::string t) { Apply(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Apply(std::move(t), false); }

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    return std::string(Utf8Length(text_), '*');
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Service<EventSystem>().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { focused_ = false; }

void InputField::Update() {
    if (!focused_) return;
    EventSystem& es = Service<EventSystem>();
    if (es.selected() != gameObject()) {
        DeactivateInputField();
        return;
    }
    Input& in = Service<Input>();
    std::string t = text_;
    for (char c : in.inputString()) {
        if (c == '\n' || c == '\r') continue;
        if (contentType == ContentType::IntegerNumber && !std::isdigit(static_cast<unsigned char>(c)) && c != '-')
            continue;
        t += c;
    }
    if (in.GetKeyDown("Backspace")) PopUtf8(t);
    if (t != text_) SetText(std::move(t));
    if (in.GetKeyDown("Return") || in.GetKeyDown("Tab")) DeactivateInputField();
}

void InputField::Inspect(Inspector& in) {
    Selectable::Inspect(in);
    in.Property("text", contentType == ContentType::Password ? displayText() : text_,
                [this](std::string t) { SetText(std::move(t)); });
    SL_FIELDS(in, characterLimit, contentType);
    in.Value("isFocused", std::as_const(focused_));
}

// ---------------------------------------------------------------------------------------------

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

const std::string& AutoCompleteComboBox::text() const {
    static const std::string kEmpty;
    return input.get() ? input->text() : kEmpty;
}

std::vector<std::string> AutoCompleteComboBox::FilteredOptions() const {
    std::vector<std::string> out;
    std::string needle = Lower(text());
    for (const auto& o : availableOptions)
        if (needle.empty() || Lower(o).find(needle) != std::string::npos) out.push_back(o);
    return out;
}

void AutoCompleteComboBox::SelectItem(const std::string& item) {
    if (InputField* f = input.get()) f->SetText(item);
    onItemSelected.Raise(item);
}

void AutoCompleteComboBox::Inspect(Inspector& in) {
    in.Value("text", text());
    in.Value("availableOptions", static_cast<int>(availableOptions.size()));
    SL_FIELDS(in, itemsToDisplay, input);
}

} // namespace sl
