#include "app/frontend/RichText.h"

#include <cctype>

namespace starlume::frontend {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The colour of a tag's digits (6 or 8 of them), none when they are not hexadecimal.
std::optional<sl::Color> ParseColour(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return sl::Color{channel[0], channel[1], channel[2], channel[3]};
}

} // namespace

void SplitColourTags(std::string_view text, std::vector<TextRun>& out) {
    out.clear();
    TextRun run{text.substr(0, 0), std::nullopt};
    std::size_t start = 0, at = 0;
    while ((at = text.find("<#", at)) != std::string_view::npos) {
        const std::size_t close = text.find('>', at);
        const auto colour =
            close == std::string_view::npos ? std::nullopt : ParseColour(text.substr(at + 2, close - at - 2));
        if (!colour) {
            at += 2;
            continue;
        }
        run.text = text.substr(start, at - start);
        if (!run.text.empty()) out.push_back(run);
        run.colour = colour;
        start = at = close + 1;
    }
    run.text = text.substr(start);
    if (!run.text.empty() || out.empty()) out.push_back(run);
}

} // namespace starlume::frontend
