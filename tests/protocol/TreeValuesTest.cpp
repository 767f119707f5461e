// The value form of the tree: what it can hold, what it keeps of a value, and arrays read back.
#include <gtest/gtest.h>

#include "protocol/TreeValues.h"

namespace starlume::protocol {
namespace {

using Json = nlohmann::json;

// `leaf` wrapped in `levels` objects {"k": ...}.
Json Nested(int levels, Json leaf = 1) {
    for (int i = 0; i < levels; ++i) leaf = Json{{"k", leaf}};
    return leaf;
}

TEST(TreeValues, ProblemsAreBadKeysAnywhereTooDeepLeavesAndBadText) {
    struct Case {
        Json value;
        std::size_t depth;
        const char* problem; // "" when the tree can hold it
    };
    const Case cases[] = {
        {Json::parse(R"({"a": [1, {"b": "x"}], "c": null, "d": {}})"), 0, ""},
        {"caf\xC3\xA9", 31, ""},
        {Nested(31), 0, ""},
        {Nested(30), 1, ""},
        {Nested(31), 1, "Invalid data; nested deeper than 31 keys."},
        {Json::object(), 31, "Invalid data; nested deeper than 31 keys."},
        {Json::parse(R"({"ok": {"bad.key": 1}})"), 0, "Invalid data; key contains one of . $ # [ ] /."},
        {Json::parse(R"([{"ok": 1}, {"$x": 1}])"), 0, "Invalid data; key contains one of . $ # [ ] /."},
        {Json{{"\xED\xA0\x80", 1}}, 0, "Invalid data; key is not valid UTF-8."},
        {Json{{"title", "\xE0\x80\xAF"}}, 0, "Invalid data; text is not valid UTF-8."},
        {Json{{"tags", {"ok", "\xC3"}}}, 0, "Invalid data; text is not valid UTF-8."},
        {Json::parse("{", nullptr, false), 0, "Invalid data; couldn't parse JSON object."},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ValueProblem(cases[i].value, cases[i].depth).value_or(""), cases[i].problem) << "case " << i;
}

TEST(TreeValues, NormalizingDropsNullsAndEmptiesAndKeysArraysByIndex) {
    struct Case {
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {R"(7)", R"(7)"},
        {R"(null)", R"(null)"},
        {R"({})", R"(null)"},
        {R"([])", R"(null)"},
        {R"({"a": null, "b": {}, "c": {"d": {"e": null}}, "f": 1})", R"({"f": 1})"},
        {R"([1, null, 3])", R"({"0": 1, "2": 3})"},
        {R"({"g": [[], {"h": [true]}]})", R"({"g": {"1": {"h": {"0": true}}}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizedForTree(Json::parse(c.value)), Json::parse(c.stored)) << c.value;
}

TEST(TreeValues, RestoringArraysTakesDenseIndexKeyedObjectsAtEveryLevel) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        {R"({"0": 1, "1": 2, "2": 3})", R"([1, 2, 3])"},
        {R"({"0": "a", "2": "c"})", R"(["a", null, "c"])"}, // more than half present
        {R"({"1": "b"})", R"({"1": "b"})"}, // exactly half: stays an object
        {R"({"0": "a", "5": "f"})", R"({"0": "a", "5": "f"})"},
        {R"({"01": 1, "1": 2})", R"({"01": 1, "1": 2})"}, // "01" is not an index
        {R"({"0": 1, "-1": 2})", R"({"0": 1, "-1": 2})"},
        {R"({"0": 1, "1000000000": 2})", R"({"0": 1, "1000000000": 2})"},
        {R"({"list": {"0": {"x": {"0": true}}, "1": {"x": 2}}})", R"({"list": [{"x": [true]}, {"x": 2}]})"},
        {R"({})", R"({})"},
        {R"("text")", R"("text")"},
    };
    for (const auto& c : cases) EXPECT_EQ(RestoreArrays(Json::parse(c.stored)), Json::parse(c.read)) << c.stored;

    for (const char* value : {R"([1, 2, 3])", R"({"tags": ["a", "b"], "n": {"deep": [[1], [2, 3]]}})"})
        EXPECT_EQ(RestoreArrays(NormalizedForTree(Json::parse(value))), Json::parse(value)) << "round trip " << value;
}

} // namespace
} // namespace starlume::protocol
