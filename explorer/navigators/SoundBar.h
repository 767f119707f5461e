#pragma once
// The narration's play/pause button and seek bar. The bar fills with the playback position;
// a click seeks, a drag pauses, seeks while it moves and plays again when it ends. The bar's
// pivot sits at its left end; positions are read as x along it.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class SoundBar : public sl::Behaviour,
                 public sl::IPointerClickHandler,
                 public sl::IBeginDragHandler,
                 public sl::IDragHandler,
                 public sl::IEndDragHandler {
    SL_COMPONENT(SoundBar, sl::Behaviour)
public:
    // A drag past the right end leaves this much of the clip to play.
    static constexpr double kEndMargin = 0.5;

    sl::Ref<sl::AudioSource> audioSource; // the narration channel, taken at start when unset
    sl::Ref<sl::Image> btn_playPause;
    sl::Ref<sl::Image> image_seekBar;
    std::string sprite_play = "icons/play";
    std::string sprite_pause = "icons/pause";
    sl::Ref<sl::RectTransform> seekScircle;
    sl::Ref<sl::Text> text_playPause; // optional: the button's label, "Play" or "Pause"

    // The seek handlers, with x along the bar (0 at its left end).
    void HandlePointerClick(float x);
    void HandleBeginDrag();
    void HandleDrag(float x);
    void HandleEndDrag();
    void Reset();

    void OnPointerClick(const sl::PointerEventData& e) override { HandlePointerClick(BarX(e.position)); }
    void OnBeginDrag(const sl::PointerEventData&) override { HandleBeginDrag(); }
    void OnDrag(const sl::PointerEventData& e) override { HandleDrag(BarX(e.position)); }
    void OnEndDrag(const sl::PointerEventData&) override { HandleEndDrag(); }

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    float BarX(sl::Vector2 screen) const;
    float BarWidth() const;
    // The clip's length when there is a clip that can be sought in, else 0.
    double SeekableLength() const;
};

} // namespace starlume
