#include "tools/cards/PngResolution.h"

#include <array>
#include <cmath>
#include <cstring>

namespace starlume::cards {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutU32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

} // namespace

bool SetPngResolution(std::vector<std::uint8_t>& png, int dpi) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 13 + 4;
    if (dpi <= 0 || png.size() < kIhdrEnd || std::memcmp(png.data(), kSignature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto pixelsPerMetre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    std::array<std::uint8_t, 4 + 4 + 9 + 4> chunk{};
    PutU32(chunk.data(), 9);
    std::memcpy(chunk.data() + 4, "pHYs", 4);
    PutU32(chunk.data() + 8, pixelsPerMetre);
    PutU32(chunk.data() + 12, pixelsPerMetre);
    chunk[16] = 1; // unit: metre
    PutU32(chunk.data() + 17, Crc32(chunk.data() + 4, 4 + 9));
    png.insert(png.begin() + kIhdrEnd, chunk.begin(), chunk.end());
    return true;
}

} // namespace starlume::cards
