#include "app/runner/ScriptPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace starlume {
namespace {

constexpr std::uint32_t kMaxGroupNesting = 32;
constexpr std::uint32_t kMaxSearchSteps = 10'000'000;
constexpr std::uint32_t kMaxSearchDepth = 10'000;
constexpr std::uint32_t kMaxSearchHeapKb = 64 * 1024;

std::string Message(int code) {
    PCRE2_UCHAR text[256];
    if (pcre2_get_error_message(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(text);
}

template <typename T, void (*Free)(T*)> struct Freed {
    void operator()(T* p) const { Free(p); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context, Freed<pcre2_compile_context, pcre2_compile_context_free>>;
using MatchContext = std::unique_ptr<pcre2_match_context, Freed<pcre2_match_context, pcre2_match_context_free>>;
using Code = std::unique_ptr<pcre2_code, Freed<pcre2_code, pcre2_code_free>>;
using MatchData = std::unique_ptr<pcre2_match_data, Freed<pcre2_match_data, pcre2_match_data_free>>;

} // namespace

PatternSearch SearchPattern(std::string_view pattern, std::string_view text) {
    PatternSearch result;
    if (pattern.size() > kMaxPatternBytes) {
        result.error = "is longer than " + std::to_string(kMaxPatternBytes) + " bytes";
        return result;
    }
    CompileContext compileContext(pcre2_compile_context_create(nullptr));
    pcre2_set_parens_nest_limit(compileContext.get(), kMaxGroupNesting);
    int code = 0;
    PCRE2_SIZE offset = 0;
    Code compiled(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &code, &offset, compileContext.get()));
    if (!compiled) {
        result.error =
            "is not a valid regular expression (" + Message(code) + " at offset " + std::to_string(offset) + ")";
        return result;
    }
    MatchContext matchContext(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(matchContext.get(), kMaxSearchSteps);
    pcre2_set_depth_limit(matchContext.get(), kMaxSearchDepth);
    pcre2_set_heap_limit(matchContext.get(), kMaxSearchHeapKb);
    MatchData data(pcre2_match_data_create_from_pattern(compiled.get(), nullptr));
    int found = pcre2_match(compiled.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                            matchContext.get());
    if (found >= 0) result.found = true;
    else if (found != PCRE2_ERROR_NOMATCH) result.error = "could not be searched in the text (" + Message(found) + ")";
    return result;
}

} // namespace starlume
