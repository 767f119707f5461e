// The content files' parser against nlohmann::json::parse: the same texts taken and refused, and
// the same values, number types included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TempAssets.h"
#include "catalogue/JsonParse.h"

namespace starlume {
namespace {

using nlohmann::json;

bool SameValue(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !SameValue(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

// Empty when both agree, else what differs.
std::string Disagreement(const std::string& text) {
    const json theirs = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const std::optional<json> ours = ParseJson(text);
    if (theirs.is_discarded() != !ours.has_value())
        return theirs.is_discarded() ? "taken, but nlohmann refuses it" : "refused, but nlohmann takes it";
    if (ours && !SameValue(*ours, theirs)) return "a different value: " + ours->dump() + " vs " + theirs.dump();
    return {};
}

TEST(JsonParse, TakesAndRefusesWhatNlohmannDoesWithTheSameValues) {
    const std::string texts[] = {
        "",
        " ",
        "{}",
        "[]",
        " { } ",
        "{",
        "}",
        "[",
        "[1,]",
        "{\"a\":1,}",
        "[,1]",
        "{,}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{1:2}",
        "{\"a\":1 \"b\":2}",
        "[1 2]",
        "{\"a\":1}{}",
        "{\"a\":1} x",
        "{\"a\":1}\t\r\n ",
        std::string("{\"a\":1}\0garbage", 15),
        std::string("[1\0]", 4),
        std::string("\0", 1),
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        "\xEF{}",
        " \xEF\xBB\xBF{}",
        "{\"a\":1,\"a\":[2],\"b\":{\"a\":3},\"a\":\"last\"}",
        "true",
        "false",
        "null",
        "tru",
        "truex",
        "nul",
        "[true,false,null]",
        "[True]",
        "NaN",
        "Infinity",
        "0",
        "-0",
        "-0.0",
        "0.0",
        "01",
        "-01",
        "00",
        "1.",
        ".5",
        "-",
        "+1",
        "1e5",
        "1E+5",
        "1e-5",
        "1e",
        "1e+",
        "-1.5e-3",
        "1.0e400",
        "-1e400",
        "1e-400",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "0.1",
        "3.14159e2",
        "\"\"",
        "\"abc\"",
        "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "\"\\x\"",
        "\"\\u0041\\u00e9\\u20AC\"",
        "\"\\u0000\"",
        "\"\\uD834\\uDD1E\"",
        "\"\\uD834\"",
        "\"\\uD834x\"",
        "\"\\uD834\\u0041\"",
        "\"\\uDD1E\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "\"unterminated",
        "\"tab\there\"",
        "\"line\nbreak\"",
        "\"\x7f\"",
        "\"\xC3\xA9\"",
        "\"\xC0\xAF\"",
        "\"\xC1\xBF\"",
        "\"\xE0\x80\x80\"",
        "\"\xE0\xA0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xED\x9F\xBF\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF0\x90\x80\x80\"",
        "\"\xF4\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xFF\"",
        "\"\x80\"",
        "\"\xE2\x82\"",
        "\"\xE2\x82\xAC\"",
        "/* c */ {}",
        "{} // c",
        "[1,2,3]",
        "[[[]]]",
        "{\"\":0}",
        "{\"a\":{\"b\":{\"c\":[1,{\"d\":null}]}}}",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Disagreement(text), "") << json(text).dump(-1, ' ', true, json::error_handler_t::replace);
}

// Every packaged content file, each of its truncations and thousands of its one-byte changes.
TEST(JsonParse, AgreesOnThePackagedFilesAndTheirDamagedCopies) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PackagedAssets()))
        if (entry.path().extension() == ".json") {
            std::ifstream stream(entry.path(), std::ios::binary);
            std::stringstream text;
            text << stream.rdbuf();
            files.push_back(text.str());
        }
    ASSERT_GT(files.size(), 50u);
    std::mt19937 random(20261225);
    const char damage[] = {'"', '\\', '{',  '}', '[',    ']',    ',',    ':',    '.',    'e',    '-', '0', '9',
                           ' ', '\n', '\0', 'u', '\x1f', '\x80', '\xC3', '\xED', '\xF4', '\xFF', 't', 'n'};
    for (const std::string& text : files) {
        ASSERT_EQ(Disagreement(text), "");
        for (std::size_t length = 0; length < text.size(); length += 37)
            ASSERT_EQ(Disagreement(text.substr(0, length)), "") << length;
        for (int i = 0; i < 200; ++i) {
            std::string changed = text;
            changed[random() % changed.size()] = damage[random() % std::size(damage)];
            ASSERT_EQ(Disagreement(changed), "") << json(changed).dump(-1, ' ', true, json::error_handler_t::replace);
        }
    }
}

} // namespace
} // namespace starlume
