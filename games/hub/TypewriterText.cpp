#include "games/hub/TypewriterText.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace starlume::games {
namespace {

// The length of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Where the text's last character starts: everything before it is typed.
std::size_t TypedLength(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

} // namespace

void TypewriterText::TypeText(const std::string& text) {
    StopTyping();
    target_ = text;
    if (sl::Text* t = descriptionText.get()) {
        t->text.clear();
        t->text.reserve(target_.size()); // no allocation per typed character
    }
    StartRoutine("IETypeText", IETypeText());
}

void TypewriterText::StopTyping() { StopRoutine("IETypeText"); }

sl::Routine TypewriterText::IETypeText() {
    const std::size_t end = TypedLength(target_);
    std::size_t at = 0;
    bool sound = true;
    while (at < end) {
        co_await sl::WaitSeconds(interval_speed);
        sl::Text* t = descriptionText.get();
        if (!t) co_return;
        const std::size_t n = std::min(CharacterLength(static_cast<unsigned char>(target_[at])), end - at);
        t->text.append(target_, at, n);
        at += n;
        // Every other character clicks: a steady patter rather than a buzz.
        if (sound && typingSound)
            if (sl::AudioSource* source = audioSource.get()) source->PlayOneShot(typingSound, 0.5f);
        sound = !sound;
    }
}

void TypewriterText::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, descriptionText, interval_speed, audioSource);
    const bool isTyping = typing();
    in.Value("typing", isTyping);
}

} // namespace starlume::games
