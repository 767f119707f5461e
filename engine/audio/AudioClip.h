#pragma once
// Audio clips: a name, a length and, once loaded, the samples. The library maps names to clips so
// that scenes can name their sounds; loaders (narration, effects) fill it. Each world has one
// library (Instance() is the current world's, made on first use).
#include <functional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sl {

struct AudioClip {
    std::string name;
    double length = 0; // seconds
    int frequency = 22050; // samples per second
    int channels = 1;
    // Interleaved; absent until loaded. A clip read from a file knows its length from the file's
    // header and decodes its samples when something first wants them (the window's mixer, as the
    // clip starts playing): a headless run, and the start-up of a scene with many narrations,
    // decode nothing.
    mutable std::shared_ptr<const std::vector<float>> samples;
    mutable std::function<std::shared_ptr<const std::vector<float>>()> decode;

    // The samples, decoded now if they are not yet; null when there are none. Main thread only.
    const std::vector<float>* Samples() const {
        if (!samples && decode) {
            samples = decode();
            decode = nullptr;
        }
        return samples.get();
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClipLibrary {
public:
    static AudioClipLibrary& Instance();
    void Add(AudioClipPtr clip);
    AudioClipPtr Find(const std::string& name) const;
    void Clear() { clips_.clear(); }
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

} // namespace sl
