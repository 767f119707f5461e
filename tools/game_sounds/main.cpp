// starlume-game-sounds DESIGN OUT: synthesises each effect of the design file (notes with a
// wave, a pitch that may slide, a start, a length and a volume, each with a quick attack and a
// soft decay) into OUT/<effect>.wav, mono, 16-bit.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

float Wave(const std::string& kind, double phase, std::mt19937& noise) {
    const double x = phase - std::floor(phase);
    if (kind == "square") return x < 0.5 ? 1.f : -1.f;
    if (kind == "triangle") return static_cast<float>(x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
    if (kind == "noise") return std::uniform_real_distribution<float>(-1, 1)(noise);
    return static_cast<float>(std::sin(2 * std::numbers::pi * x));
}

bool Synthesise(const nlohmann::json& notes, int rate, const std::filesystem::path& file) {
    double end = 0;
    for (const auto& n : notes) end = std::max(end, n.value("start", 0.0) + n.value("length", 0.1));
    std::vector<float> samples(static_cast<std::size_t>((end + 0.05) * rate), 0.f);
    std::mt19937 noise(7);
    for (const auto& n : notes) {
        const std::string wave = n.value("wave", "sine");
        const double hz = n.value("hz", 440.0), slideTo = n.value("slideTo", hz);
        const double start = n.value("start", 0.0), length = n.value("length", 0.1);
        const float volume = n.value("volume", 0.5f);
        double phase = 0;
        const auto first = static_cast<std::size_t>(start * rate);
        const auto count = static_cast<std::size_t>(length * rate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            phase += (hz + (slideTo - hz) * (t / length)) / rate;
            const double attack = std::min(1.0, t / 0.005);
            const double decay = std::exp(-3.5 * t / length);
            samples[first + i] += volume * static_cast<float>(attack * decay) * Wave(wave, phase, noise);
        }
    }
    for (float& s : samples) s = std::clamp(s, -1.f, 1.f);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!out) return false;
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: starlume-game-sounds DESIGN.json OUT_FOLDER\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const auto design = nlohmann::json::parse(in, nullptr, false);
    if (design.is_discarded() || !design.contains("effects") || !design["effects"].is_object()) {
        std::cerr << "starlume-game-sounds: " << argv[1] << " is not a sound design\n";
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    const int rate = design.value("rate", 22050);
    for (const auto& [name, notes] : design["effects"].items())
        if (!notes.is_array() || !Synthesise(notes, rate, std::filesystem::path(argv[2]) / (name + ".wav"))) {
            std::cerr << "starlume-game-sounds: the effect " << name << " could not be made\n";
            return 1;
        }
    return 0;
}
