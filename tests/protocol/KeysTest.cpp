// Which keys both ends of the wire accept: forbidden characters, length, and strict UTF-8.
#include <gtest/gtest.h>

#include "protocol/Keys.h"
#include "protocol/UrlCodec.h"
#include "protocol/Utf8.h"

namespace starlume::protocol {
namespace {

TEST(Keys, RefuseForbiddenCharactersAndLength) {
    struct Case {
        std::string key;
        const char* problem; // "" when the key is valid
    };
    const Case cases[] = {
        {"users", ""},
        {"-Nabc_12", ""},
        {"a b?x=1&y%+", ""}, // URL characters are escaped on the way, not refused
        {std::string(768, 'k'), ""},
        {"", "empty key"},
        {std::string(769, 'k'), "key longer than 768 bytes"},
        {"a.b", "key contains one of . $ # [ ] /"},
        {"a$b", "key contains one of . $ # [ ] /"},
        {"a#b", "key contains one of . $ # [ ] /"},
        {"a[b", "key contains one of . $ # [ ] /"},
        {"a]b", "key contains one of . $ # [ ] /"},
        {"a/b", "key contains one of . $ # [ ] /"},
        {"tab\there", "key contains a control character"},
        {"del\x7F", "key contains a control character"},
        {std::string("nul\0x", 5), "key contains a control character"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyProblem(c.key).value_or(""), c.problem) << "key: " << c.key;
}

TEST(Keys, AcceptOnlyStrictUtf8) {
    struct Case {
        std::string text;
        bool valid;
        const char* what;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", true, "two bytes"},
        {"\xE2\x82\xAC", true, "three bytes"},
        {"\xF0\x9F\x98\x80", true, "four bytes"},
        {"\xC2\x80", true, "U+0080, the first two-byte code point"},
        {"\xED\x9F\xBF", true, "U+D7FF, just below the surrogates"},
        {"\xEE\x80\x80", true, "U+E000, just above them"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last code point"},

        {PercentDecode("%ED%A0%80"), false, "U+D800, a surrogate, as a request path brings it"},
        {"\xED\xBF\xBF", false, "U+DFFF, the last surrogate"},
        {"\xED\xA0\xBD\xED\xB8\x80", false, "a surrogate pair written as two sequences"},
        {"\xC0\xAF", false, "overlong two bytes"},
        {"\xC1\xBF", false, "overlong two bytes, highest"},
        {"\xE0\x80\xAF", false, "overlong three bytes"},
        {"\xE0\x9F\xBF", false, "overlong three bytes, highest"},
        {"\xF0\x80\x80\xAF", false, "overlong four bytes"},
        {"\xF0\x8F\xBF\xBF", false, "overlong four bytes, highest"},
        {"\xF4\x90\x80\x80", false, "U+110000, above the last code point"},
        {"\xF5\x80\x80\x80", false, "lead byte F5"},
        {"\xFF", false, "byte FF"},
        {"\xC3", false, "two bytes cut short"},
        {"\xE2\x82", false, "three bytes cut short"},
        {"\xF0\x9F\x98", false, "four bytes cut short"},
        {"ab\xE2\x82", false, "cut short at the end"},
        {"\xE2(\xAC", false, "an ASCII byte where a continuation belongs"},
        {"\x80", false, "a stray continuation byte"},
        {"caf\xC3\xA9\xA9", false, "a continuation byte after a complete sequence"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.what;
        EXPECT_EQ(KeyProblem(c.text).value_or(""), c.valid ? "" : "key is not valid UTF-8") << c.what;
    }
}

} // namespace
} // namespace starlume::protocol
