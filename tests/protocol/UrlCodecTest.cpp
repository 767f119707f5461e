// Percent-encoding both ways: what is escaped, what decoding leaves alone, and round trips.
#include <gtest/gtest.h>

#include "protocol/UrlCodec.h"

namespace starlume::protocol {
namespace {

TEST(UrlCodec, EscapesEverythingButTheUnreservedCharacters) {
    struct Case {
        std::string text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"q?x=1&auth=y#z", "q%3Fx%3D1%26auth%3Dy%23z"},
        {"a/b", "a%2Fb"},
        {"100%", "100%25"},
        {"plus+sign", "plus%2Bsign"},
        {"\xC3\xBC", "%C3%BC"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

TEST(UrlCodec, DecodingUndoesEscapesAndKeepsWhatIsNotOne) {
    struct Case {
        const char* encoded;
        std::string text;
    };
    const Case cases[] = {
        {"a%20b", "a b"}, {"%c3%BC", "\xC3\xBC"}, // either case of hex digit
        {"a+b", "a+b"}, // "+" is not a space here
        {"100%", "100%"}, {"%4", "%4"},           {"%zz%41", "%zzA"}, {"%%41", "%A"}, {"%00", std::string(1, '\0')},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.encoded), c.text) << c.encoded;
}

TEST(UrlCodec, EveryTextRoundTrips) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    for (const std::string& text : {everyByte, std::string("ann.lee+cards@example.com&email=x"), std::string("%41%")})
        EXPECT_EQ(PercentDecode(PercentEncode(text)), text);
}

} // namespace
} // namespace starlume::protocol
