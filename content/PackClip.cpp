#include "content/PackClip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <sndfile.h>

namespace starlume::packs {
namespace {

// libsndfile's view of bytes in memory.
struct MemoryFile {
    std::shared_ptr<const std::string> bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& m = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m.bytes->size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m.at + offset : size + offset;
    m.at = std::clamp<sf_count_t>(to, 0, size);
    return m.at;
}

sf_count_t Read(void* into, sf_count_t count, void* user) {
    auto& m = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m.bytes->size());
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - m.at);
    std::memcpy(into, m.bytes->data() + m.at, static_cast<std::size_t>(n));
    m.at += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

SF_VIRTUAL_IO& Io() {
    static SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    return io;
}

} // namespace

sl::AudioClipPtr ClipFromBytes(std::string name, std::shared_ptr<const std::string> bytes) {
    MemoryFile probe{bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&Io(), SFM_READ, &info, &probe);
    if (file == nullptr) return nullptr;
    sf_close(file);
    if (info.samplerate <= 0 || info.channels <= 0) return nullptr;
    auto clip = std::make_shared<sl::AudioClip>();
    clip->name = std::move(name);
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    clip->length = static_cast<double>(info.frames) / info.samplerate;
    clip->decode = [bytes]() -> std::shared_ptr<const std::vector<float>> {
        MemoryFile memory{bytes};
        SF_INFO in{};
        SNDFILE* f = sf_open_virtual(&Io(), SFM_READ, &in, &memory);
        if (f == nullptr) return nullptr;
        auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(in.frames * in.channels));
        const sf_count_t got = sf_readf_float(f, samples->data(), in.frames);
        sf_close(f);
        samples->resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0) * in.channels));
        return samples;
    };
    return clip;
}

} // namespace starlume::packs
