#pragma once
// A text typed out character by character, every interval_speed seconds, with a typing sound:
// the descriptions of Fill in the Blanks and the clues of Guess the Planet. The text's final
// character (its closing line break) is not typed; an empty text types nothing. Typing anew
// stops the typing under way.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace sl {
class Text;
}

namespace starlume::games {

class TypewriterText : public sl::Behaviour {
    SL_COMPONENT(TypewriterText, sl::Behaviour)
public:
    sl::Ref<sl::Text> descriptionText;
    float interval_speed = 0.03f;
    sl::AudioClipPtr typingSound;
    sl::Ref<sl::AudioSource> audioSource;

    void TypeText(const std::string& text);
    void StopTyping();
    bool typing() const { return IsRoutineRunning("IETypeText"); }
    // What is being typed, in full.
    const std::string& target() const { return target_; }
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IETypeText();
    std::string target_;
};

} // namespace starlume::games
