#include "catalogue/ephemeris/IsoDateTime.h"

#include <cmath>
#include <cstdio>

namespace starlume::ephemeris {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    bool accept(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }

    // Exactly `width` decimal digits.
    std::optional<int> digits(int width) {
        int value = 0;
        for (int i = 0; i < width; ++i) {
            const char c = peek();
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            ++pos_;
        }
        return value;
    }

    // The digits of a decimal fraction after the point, as a value in [0, 1).
    std::optional<double> fraction() {
        double value = 0.0;
        double scale = 0.1;
        int count = 0;
        while (peek() >= '0' && peek() <= '9') {
            value += (peek() - '0') * scale;
            scale /= 10.0;
            ++pos_;
            ++count;
        }
        if (count == 0 || count > 9) return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

IsoDateTimeParse refuse(std::string_view text, const char* why) {
    return {std::nullopt, "malformed date '" + std::string(text) + "': " + why};
}

} // namespace

IsoDateTimeParse parseIsoDateTime(std::string_view text) {
    Reader in(text);
    CivilDateTime t;
    const auto year = in.digits(4);
    if (!year || !in.accept('-')) return refuse(text, "expected YYYY-MM-DD");
    const auto month = in.digits(2);
    if (!month || !in.accept('-')) return refuse(text, "expected YYYY-MM-DD");
    const auto day = in.digits(2);
    if (!day) return refuse(text, "expected YYYY-MM-DD");
    t.year = *year;
    t.month = *month;
    t.day = *day;

    if (in.accept('T') || in.accept(' ')) {
        const auto hour = in.digits(2);
        if (!hour || !in.accept(':')) return refuse(text, "expected HH:MM after the date");
        const auto minute = in.digits(2);
        if (!minute) return refuse(text, "expected HH:MM after the date");
        t.hour = *hour;
        t.minute = *minute;
        if (in.accept(':')) {
            const auto second = in.digits(2);
            if (!second) return refuse(text, "expected two digits of seconds");
            t.second = *second;
            if (in.accept('.')) {
                const auto part = in.fraction();
                if (!part) return refuse(text, "expected 1 to 9 digits after the decimal point");
                t.second += *part;
            }
        }
        in.accept('Z');
    }
    if (in.peek() == '+' || in.peek() == '-')
        return refuse(text, "only UTC is supported; write the time with 'Z' or no zone");
    if (!in.atEnd()) return refuse(text, "unexpected characters after the date-time");
    if (!isValid(t)) return refuse(text, "no such calendar date or time of day");
    return {t, {}};
}

std::string formatIsoDateTime(const CivilDateTime& t) {
    char text[40];
    const double wholeSeconds = std::floor(t.second);
    if (t.second == wholeSeconds) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                      static_cast<int>(wholeSeconds));
    } else {
        // Truncate to milliseconds so that 59.9999 never prints as 60.000.
        const double seconds = std::floor(t.second * 1000.0) / 1000.0;
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%06.3fZ", t.year, t.month, t.day, t.hour, t.minute,
                      seconds);
    }
    return text;
}

} // namespace starlume::ephemeris
