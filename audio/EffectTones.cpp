#include "audio/EffectTones.h"

#include <cmath>
#include <string>

namespace starlume {

std::vector<sl::AudioClipPtr> MakeEffectTones() {
    // Index: pitch (Hz) and length (s). A rising chime for appearances, a low buzz for mistakes.
    struct Tone {
        float hz, seconds;
    } tones[] = {{880, 0.12f}, {660, 0.10f},  {1046, 0.25f}, {196, 0.30f},
                 {784, 0.15f}, {1318, 0.05f}, {988, 0.20f},  {523, 0.10f}};
    constexpr int rate = 22050;
    std::vector<sl::AudioClipPtr> clips;
    for (std::size_t i = 0; i < std::size(tones); ++i) {
        auto clip = std::make_shared<sl::AudioClip>();
        clip->name = "effect_" + std::to_string(i);
        clip->frequency = rate;
        clip->channels = 1;
        clip->length = tones[i].seconds;
        // Made when the tone first plays: a run that plays none (headless) makes none.
        clip->decode = [tone = tones[i]] {
            auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(rate * tone.seconds));
            for (std::size_t s = 0; s < samples->size(); ++s) {
                float t = static_cast<float>(s) / rate;
                float envelope = std::exp(-t * 12.f);
                (*samples)[s] = 0.4f * envelope * std::sin(2.f * 3.14159265f * tone.hz * t);
            }
            return std::shared_ptr<const std::vector<float>>(std::move(samples));
        };
        clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace starlume
