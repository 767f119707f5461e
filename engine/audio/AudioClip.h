#pragma once
// Audio clips: a name, a length and, once loaded, the samples. The library maps names to clips so
// that scenes can name their sounds; loaders (narration, effects) fill it. Each world has one
// library (Instance() is the current world's, made on first use).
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
    std::shared_ptr<const std::vector<float>> samples; // interleaved, absent until loaded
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
