#include "ar/narration/ClipLoader.h"

#include <sndfile.h>

#include <string>
#include <vector>

#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume {

namespace {

// Every sample of the file, interleaved; null when it cannot be decoded (it changed since).
std::shared_ptr<const std::vector<float>> DecodeSamples(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file || info.channels <= 0 || info.frames <= 0) {
        if (file) sf_close(file);
        sl::log::Warn("narration clip {} could not be decoded", path.string());
        return nullptr;
    }
    auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples->data(), info.frames);
    sf_close(file);
    if (read <= 0) {
        sl::log::Warn("narration clip {} could not be decoded", path.string());
        return nullptr;
    }
    samples->resize(static_cast<std::size_t>(read * info.channels));
    return samples;
}

} // namespace

sl::AudioClipPtr LoadClip(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) {
        sl::log::Warn("narration clip {} cannot be read: {}", path.string(), sf_strerror(nullptr));
        return nullptr;
    }
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames <= 0) {
        sf_close(file);
        sl::log::Warn("narration clip {} holds no sound", path.string());
        return nullptr;
    }
    sf_close(file);

    // The header gives the length; the samples are decoded when the clip first plays.
    auto clip = std::make_shared<sl::AudioClip>();
    clip->name = path.stem().string();
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    clip->length = static_cast<double>(info.frames) / info.samplerate;
    clip->decode = [path] { return DecodeSamples(path); };
    return clip;
}

namespace {

std::vector<std::filesystem::path> NarrationFolders() {
    std::vector<std::filesystem::path> folders;
#ifdef STARLUME_NARRATION_DIR
    folders.emplace_back(STARLUME_NARRATION_DIR);
#endif
    folders.push_back(sl::Folders::AssetsFolder() / "narration");
    return folders;
}

// Record names are plain titles; anything that could leave the folder is refused.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

} // namespace

sl::AudioClipPtr NarrationClipFor(std::string_view bodyName) {
    const std::string name(bodyName);
    if (auto known = sl::AudioClipLibrary::Instance().Find(name)) return known;
    if (!IsPlainName(bodyName)) {
        sl::log::Warn("narration: refused body name '{}'", name);
        return nullptr;
    }
    for (const auto& folder : NarrationFolders()) {
        const auto path = folder / (name + ".wav");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto clip = LoadClip(path)) {
            sl::AudioClipLibrary::Instance().Add(clip);
            return clip;
        }
    }
    sl::log::Warn("narration: no clip for {}; the body stays silent", name);
    return nullptr;
}

} // namespace starlume
