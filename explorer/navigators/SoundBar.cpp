#include "explorer/navigators/SoundBar.h"

#include <algorithm>

#include "audio/UniversalBGM.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

void SoundBar::Start() {
    if (!audioSource)
        if (UniversalBGM* bgm = UniversalBGM::instance()) audioSource = bgm->audioSourceVO;
}

double SoundBar::SeekableLength() const {
    const sl::AudioSource* source = audioSource.get();
    if (!source || !source->clip || !(source->clip->length > 0)) return 0;
    return source->clip->length;
}

float SoundBar::BarWidth() const {
    const sl::RectTransform* bar = image_seekBar ? image_seekBar->gameObject()->rectTransform() : nullptr;
    return bar ? bar->size().x : 0.f;
}

float SoundBar::BarX(sl::Vector2 screen) const {
    const sl::RectTransform* bar = image_seekBar ? image_seekBar->gameObject()->rectTransform() : nullptr;
    if (!bar) return 0;
    // The pivot sits at the left end.
    return LocalPointIn(*bar, screen).x + bar->pivot().x * bar->size().x;
}

void SoundBar::Update() {
    sl::AudioSource* source = audioSource.get();
    if (!source) return;
    if (sl::Image* button = btn_playPause.get()) button->sprite = source->isPlaying() ? sprite_pause : sprite_play;
    if (sl::Text* label = text_playPause.get()) label->text = source->isPlaying() ? "Pause" : "Play";
    const double length = SeekableLength();
    if (length <= 0) return;
    const float fill = static_cast<float>(std::clamp(source->time() / length, 0.0, 1.0));
    if (sl::Image* bar = image_seekBar.get()) bar->fillAmount = fill;
    if (sl::RectTransform* knob = seekScircle.get())
        knob->SetAnchoredPosition({fill * BarWidth(), knob->anchoredPosition().y});
    if (source->time() >= length) {
        source->SetTime(0);
        source->Stop();
    }
}

void SoundBar::HandlePointerClick(float x) {
    const double length = SeekableLength();
    const float width = BarWidth();
    if (length <= 0 || width <= 0) return;
    audioSource->SetTime(std::clamp(length * x / width, 0.0, length));
}

void SoundBar::HandleBeginDrag() {
    if (sl::AudioSource* source = audioSource.get()) source->Pause();
}

void SoundBar::HandleDrag(float x) {
    const double length = SeekableLength();
    const float width = BarWidth();
    if (length <= 0 || width <= 0) return;
    double time = 0;
    if (x >= width) time = std::max(0.0, length - kEndMargin); // a clip shorter than the margin seeks to 0
    else if (x > 0) time = std::clamp(length * x / width, 0.0, length);
    audioSource->SetTime(time);
}

void SoundBar::HandleEndDrag() {
    sl::AudioSource* source = audioSource.get();
    if (!source || !source->clip) return;
    if (source->isPaused()) {
        source->UnPause();
    } else if (!source->isPlaying()) {
        const double sought = source->time();
        source->Play();
        source->SetTime(sought);
    }
}

void SoundBar::Reset() {
    if (sl::AudioSource* source = audioSource.get()) source->SetTime(0);
}

void SoundBar::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, audioSource, btn_playPause, image_seekBar, sprite_play, sprite_pause, seekScircle, text_playPause);
}

} // namespace starlume
