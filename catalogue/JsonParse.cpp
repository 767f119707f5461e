#include "catalogue/JsonParse.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace starlume {
namespace {

using nlohmann::json;

class Parser {
public:
    explicit Parser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    std::optional<json> Document() {
        if (!SkipByteOrderMark()) return std::nullopt;
        json value;
        SkipSpace();
        if (!Value(value)) return std::nullopt;
        SkipSpace();
        // The end of the text, or a NUL byte: what follows a NUL is not looked at.
        if (at_ != end_ && *at_ != '\0') return std::nullopt;
        return value;
    }

private:
    bool SkipByteOrderMark() {
        if (at_ == end_ || Byte(*at_) != 0xEF) return true;
        if (end_ - at_ < 3 || Byte(at_[1]) != 0xBB || Byte(at_[2]) != 0xBF) return false;
        at_ += 3;
        return true;
    }

    static unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool Value(json& out) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{': return Object(out);
        case '[': return Array(out);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't': return Literal("true", out, json(true));
        case 'f': return Literal("false", out, json(false));
        case 'n': return Literal("null", out, json(nullptr));
        default: return Number(out);
        }
    }

    bool Literal(std::string_view word, json& out, json value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(json& out) {
        ++at_; // '{'
        out = json::object();
        SkipSpace();
        if (Take('}')) return true;
        std::string key;
        while (true) {
            key.clear();
            if (at_ == end_ || *at_ != '"' || !String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            json& slot = out[key]; // a repeated key takes the later value
            if (!Value(slot)) return false;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool Array(json& out) {
        ++at_; // '['
        out = json::array();
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            json element;
            if (!Value(element)) return false;
            out.push_back(std::move(element));
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool String(std::string& out) {
        ++at_; // '"'
        while (true) {
            const char* run = at_;
            while (at_ != end_ && Byte(*at_) >= 0x20 && Byte(*at_) < 0x80 && *at_ != '"' && *at_ != '\\') ++at_;
            out.append(run, at_);
            if (at_ == end_) return false;
            const unsigned char c = Byte(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c < 0x20) {
                return false;
            } else if (!Utf8Sequence(out)) {
                return false;
            }
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes, copied.
    bool Utf8Sequence(std::string& out) {
        const unsigned char lead = Byte(*at_);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, low = 0xA0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) length = 3;
        else if (lead == 0xED) length = 3, high = 0x9F;
        else if (lead == 0xF0) length = 4, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else if (lead == 0xF4) length = 4, high = 0x8F;
        else return false;
        if (end_ - at_ < length) return false;
        if (Byte(at_[1]) < low || Byte(at_[1]) > high) return false;
        for (int i = 2; i < length; ++i)
            if (Byte(at_[i]) < 0x80 || Byte(at_[i]) > 0xBF) return false;
        out.append(at_, at_ + length);
        at_ += length;
        return true;
    }

    bool Escape(std::string& out) {
        ++at_; // '\\'
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        int codepoint = HexQuad();
        if (codepoint < 0) return false;
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) return false;
            const int low = HexQuad();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
        } else if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) {
            return false;
        }
        AppendUtf8(out, static_cast<unsigned>(codepoint));
        return true;
    }

    int HexQuad() {
        if (end_ - at_ < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    static void AppendUtf8(std::string& out, unsigned codepoint) {
        if (codepoint < 0x80) {
            out += static_cast<char>(codepoint);
        } else if (codepoint <= 0x7FF) {
            out += static_cast<char>(0xC0 | (codepoint >> 6));
            out += static_cast<char>(0x80 | (codepoint & 0x3F));
        } else if (codepoint <= 0xFFFF) {
            out += static_cast<char>(0xE0 | (codepoint >> 12));
            out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codepoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (codepoint >> 18));
            out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codepoint & 0x3F));
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; an integer that fits 64 bits is kept as one,
    // unsigned when it has no sign; every other number is a double, and one beyond the doubles is
    // refused.
    bool Number(json& out) {
        const char* start = at_;
        const bool negative = Take('-');
        if (at_ == end_ || !IsDigit(*at_)) return false;
        if (*at_ == '0') ++at_;
        else
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        bool integer = true;
        if (at_ != end_ && *at_ == '.') {
            integer = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integer = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        // strtod wants the locale's decimal point and a terminated text.
        std::string token(start, at_);
        if (integer) {
            char* stop = nullptr;
            errno = 0;
            if (negative) {
                const long long value = std::strtoll(token.c_str(), &stop, 10);
                if (errno == 0) return (out = static_cast<std::int64_t>(value), true);
            } else {
                const unsigned long long value = std::strtoull(token.c_str(), &stop, 10);
                if (errno == 0) return (out = static_cast<std::uint64_t>(value), true);
            }
        }
        if (const std::size_t dot = token.find('.'); dot != std::string::npos) {
            const std::lconv* locale = std::localeconv();
            if (locale && locale->decimal_point && *locale->decimal_point) token[dot] = *locale->decimal_point;
        }
        const double value = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* at_;
    const char* end_;
};

} // namespace

std::optional<json> ParseJson(std::string_view text) { return Parser(text).Document(); }

} // namespace starlume
